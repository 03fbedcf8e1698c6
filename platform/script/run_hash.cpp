/*
 * Feeds the log, the saved values and the objects, in that order, into one running hash. Each
 * section opens with a label and a count, and each text with its length, so data cannot slide from
 * one field into the next unnoticed. Changing the order or the width of what is fed in changes the
 * hashes, so they compare only between runs hashed the same way.
 */
#include "platform/script/run_hash.h"

#include <bit>
#include <cstdio>
#include <string_view>
#include <variant>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"

namespace engine::script {
namespace {

/// FNV-1a, 64 bits. Texts go in with their length, so "ab"+"c" and "a"+"bc" differ.
class Fnv1a {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  void number(std::uint64_t v) {
    unsigned char b[8];
    // Writes the low byte first by shifting, so the hash does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    bytes(b, sizeof b);
  }
  // Hashes the bits and not the value, so 0.0f and -0.0f differ although they compare equal.
  void number(float v) { number(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void text(std::string_view t) {
    number(static_cast<std::uint64_t>(t.size()));
    bytes(t.data(), t.size());
  }
  void vec(Vec3 v) {
    number(v.x);
    number(v.y);
    number(v.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t runHash(const std::vector<LogLine>& log, const PrefStore& prefs,
                      const Engine& engine) {
  Fnv1a h;
  h.text("log");
  h.number(static_cast<std::uint64_t>(log.size()));
  for (const LogLine& line : log) {
    h.number(static_cast<std::uint64_t>(line.kind));
    h.text(line.text);
  }

  const std::vector<std::string> keys = prefs.keys();
  h.text("prefs");
  h.number(static_cast<std::uint64_t>(keys.size()));
  for (const std::string& key : keys) {
    h.text(key);
    const std::optional<PrefValue> value = prefs.value(key);
    if (!value) {
      // Stands where a readable value puts its variant index, so an unreadable row still leaves
      // its mark.
      h.number(std::uint64_t{0xff});  // a row the store cannot read
      continue;
    }
    h.number(static_cast<std::uint64_t>(value->index()));
    if (const int* i = std::get_if<int>(&*value))
      h.number(static_cast<std::uint64_t>(static_cast<std::int64_t>(*i)));
    else if (const float* f = std::get_if<float>(&*value))
      h.number(*f);
    else
      h.text(std::get<std::string>(*value));
  }

  h.text("objects");
  h.number(static_cast<std::uint64_t>(engine.objectCount()));
  engine.forEachObject([&](const Object& o) {
    h.text(o.path());
    h.number(std::uint64_t{o.activeSelf() ? 1u : 0u});
    const Transform& t = o.transform();
    h.vec(t.position());
    const Quat r = t.rotation();
    h.number(r.x);
    h.number(r.y);
    h.number(r.z);
    h.number(r.w);
    h.vec(t.localScale());
  });
  return h.value();
}

std::string hashText(std::uint64_t hash) {
  // Room for 16 digits and the terminating zero; a small hash is padded with leading zeros to the
  // full width.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

}  // namespace engine::script
