/*
 * Resolves a name or path to a single scene object. The last segment picks the candidates by name,
 * the segments before it filter them by ancestors, and anything but one survivor comes back as an
 * error text.
 */
#include "platform/script/object_lookup.h"

#include <algorithm>

namespace engine::script {

std::vector<Object*> objectsNamed(Engine& engine, std::string_view name) {
  return engine.findAllNamed(name);
}

namespace {
std::vector<std::string_view> splitPath(std::string_view path) {
  // Empty segments are kept, so "A//B" gives "A", "", "B" and an empty path gives one empty part;
  // findObject rejects paths by them. The parts are views into `path`.
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (true) {
    size_t slash = path.find('/', pos);
    parts.push_back(path.substr(pos, slash == std::string_view::npos ? slash : slash - pos));
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return parts;
}

/// Whether the ancestors of `o` hold the names `parts` (outermost first), in that order.
bool ancestorsMatch(const Object& o, const std::vector<std::string_view>& parts) {
  // Walks outwards, matching the last name first. For "A", "B" the ancestors B, X, A match, since
  // X is simply passed over. With no parts, every object matches.
  size_t want = parts.size();
  for (const Object* a = o.parent(); a && want > 0; a = a->parent())
    if (a->name() == parts[want - 1]) --want;
  return want == 0;
}
}  // namespace

Lookup findObject(Engine& engine, std::string_view nameOrPath) {
  std::vector<std::string_view> parts = splitPath(nameOrPath);
  if (std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); }))
    return Lookup{nullptr, "\"" + std::string(nameOrPath) + "\" is not a valid object path", false};
  std::string_view leaf = parts.back();
  parts.pop_back();

  std::vector<Object*> matches;
  for (Object* o : objectsNamed(engine, leaf))
    if (ancestorsMatch(*o, parts)) matches.push_back(o);

  if (matches.empty())
    return Lookup{nullptr, "no object called \"" + std::string(nameOrPath) + "\"", false};
  if (matches.size() > 1) {
    std::string list;
    for (const Object* o : matches) list += (list.empty() ? "" : ", ") + o->path();
    return Lookup{nullptr, "\"" + std::string(nameOrPath) + "\" is ambiguous: " + list, true};
  }
  return Lookup{matches.front(), {}, false};
}

}  // namespace engine::script
