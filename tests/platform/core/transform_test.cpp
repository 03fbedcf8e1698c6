// Transforms: poses through a parent chain, Euler angles, axes and conversions, in the
// engine's left-handed convention (x right, y up, z forward).

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "tests/platform/core/core_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

class CoreTransform : public core_test::CoreTest {};

constexpr float kEps = 1e-4f;

testing::AssertionResult near(Vec3 actual, Vec3 expected, float eps = kEps) {
  // Each component is compared on its own. A NaN fails too, because every comparison with it is
  // false.
  if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
      std::fabs(actual.z - expected.z) <= eps)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Compares what the rotations do to two axes: exact to float precision, unlike the angle
// between them (an arc cosine near 1).
testing::AssertionResult sameRotation(Quat a, Quat b, float eps = kEps) {
  // Two perpendicular axes fix a rotation, as the third follows from them. A quaternion and its
  // negative turn vectors alike, so they count as the same here.
  for (Vec3 axis : {Vec3::forward(), Vec3::up()}) {
    auto r = near(a * axis, b * axis, eps);
    if (!r) return r << " (angle " << engine::angleBetween(a, b) << " degrees)";
  }
  return testing::AssertionSuccess();
}

// One row: Euler angles in degrees as pitch, yaw and roll (x, y, z), and where each local axis
// must point in the world.
struct AxesCase {
  const char* name;
  Vec3 euler;
  Vec3 forward, right, up;
};

class CoreTransformAxes : public CoreTransform, public testing::WithParamInterface<AxesCase> {};

TEST_P(CoreTransformAxes, ForwardRightUpFollowTheRotation) {
  const AxesCase& c = GetParam();
  auto& t = make("o").transform();
  t.setEulerAngles(c.euler);
  EXPECT_TRUE(near(t.forward(), c.forward));
  EXPECT_TRUE(near(t.right(), c.right));
  EXPECT_TRUE(near(t.up(), c.up));
}

INSTANTIATE_TEST_SUITE_P(
    Convention, CoreTransformAxes,
    testing::Values(AxesCase{"identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                    // Turning right: yaw 90 faces +x, and right then points at -z.
                    AxesCase{"yaw90", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                    AxesCase{"yawMinus90", {0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                    AxesCase{"yaw180", {0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                    // Pitch 90 looks down.
                    AxesCase{"pitch90", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                    // Roll 90 tips right up.
                    AxesCase{"roll90", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                    // Roll is applied first, then pitch, then yaw.
                    AxesCase{"pitchThenYaw", {90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}}),
    [](const testing::TestParamInfo<AxesCase>& param) { return std::string(param.param.name); });

TEST_F(CoreTransform, EulerAnglesRoundTrip) {
  // Includes negative angles, angles above 180 and pitches close to the pole at 90 degrees.
  const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {-30, 45, -60}, {80, 270, 10},
                        {-89, 1, 179}, {45, -135, 90}, {0, 359, 0},    {30, 0, 200}};
  for (const Vec3& in : cases) {
    const Quat q = Quat::euler(in);
    const Vec3 out = q.eulerAngles();
    SCOPED_TRACE(testing::Message() << in.x << ", " << in.y << ", " << in.z);
    for (float a : {out.x, out.y, out.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // The angles may come back as another triple, such as 330 for -30, so the rotations are
    // compared and not the numbers.
    EXPECT_TRUE(sameRotation(Quat::euler(out), q));
  }
  // Angles in range come back as they went in.
  EXPECT_TRUE(near(Quat::euler({10, 20, 30}).eulerAngles(), {10, 20, 30}, 1e-3f));
  // Negative angles return 360 higher: -30 becomes 330 and -45 becomes 315.
  EXPECT_TRUE(near(Quat::euler({-30, -45, 0}).eulerAngles(), {330, 315, 0}, 1e-3f));
}

TEST_F(CoreTransform, EulerAnglesAtGimbalLockStillRebuildTheRotation) {
  // At a pitch of 90 or -90, yaw and roll turn about the same line, so many triples describe one
  // rotation. Only the rebuilt rotation can be checked, with a looser tolerance.
  for (const Vec3& in : {Vec3{90, 30, 0}, Vec3{-90, 0, 40}, Vec3{90, 20, 50}}) {
    const Quat q = Quat::euler(in);
    SCOPED_TRACE(testing::Message() << in.x << ", " << in.y << ", " << in.z);
    EXPECT_TRUE(sameRotation(Quat::euler(q.eulerAngles()), q, 1e-3f));
  }
}

TEST_F(CoreTransform, WorldPoseFollowsAScaledRotatedParentChain) {
  auto& root = make("root");
  auto& child = make("child", &root);
  auto& leaf = make("leaf", &child);
  root.transform().setLocalPosition({1, 0, 0});
  root.transform().setLocalEulerAngles({0, 90, 0});
  root.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});  // 2 m ahead of the root, which faces +x
  child.transform().setLocalScale({1, 3, 1});
  child.transform().setLocalEulerAngles({0, 90, 0});
  leaf.transform().setLocalPosition({0, 1, 1});

  // The child's (0, 0, 1) is doubled to (0, 0, 2), turned by the root's yaw to (2, 0, 0) and moved
  // by (1, 0, 0), which gives (3, 0, 0).
  EXPECT_TRUE(near(child.transform().position(), {3, 0, 0}));
  EXPECT_TRUE(sameRotation(child.transform().rotation(), Quat::euler(0, 180, 0)));
  // The leaf: up 1 (scaled 3 by the child, 2 by the root), ahead 1 along the child's -z world.
  EXPECT_TRUE(near(leaf.transform().position(), {3, 6, -2}));
  EXPECT_TRUE(near(leaf.transform().forward(), {0, 0, -1}));
  EXPECT_TRUE(near(leaf.transform().eulerAngles(), {0, 180, 0}, 1e-3f));

  // Setting world values writes the matching local ones.
  leaf.transform().setPosition({5, 0, 0});
  EXPECT_TRUE(near(leaf.transform().position(), {5, 0, 0}));
  // Undoing the root takes (5, 0, 0) to (4, 0, 0), then (0, 0, 4), then (0, 0, 2). Less the
  // child's offset that is (0, 0, 1), and the child's own yaw undone makes it (-1, 0, 0).
  EXPECT_TRUE(near(leaf.transform().localPosition(), {-1, 0, 0}));
  leaf.transform().setRotation(Quat::identity());
  // The parents add up to a yaw of 180, so the local rotation must turn another 180 to face the
  // world's forward.
  EXPECT_TRUE(sameRotation(leaf.transform().localRotation(), Quat::euler(0, 180, 0)));
  leaf.transform().setEulerAngles({0, 90, 0});
  EXPECT_TRUE(near(leaf.transform().forward(), {1, 0, 0}));
}

TEST_F(CoreTransform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto& parent = make("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  auto& o = make("o");
  o.transform().setPosition({1, 2, 3});

  // By default the world pose is kept and the local one rewritten: the offset (-9, 2, 3) from the
  // parent becomes (-3, 2, -9) in its turned axes.
  o.setParent(&parent);
  EXPECT_TRUE(near(o.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(sameRotation(o.transform().rotation(), Quat::identity()));

  auto& other = make("other");
  other.transform().setPosition({0, 5, 0});
  const Vec3 local = o.transform().localPosition();
  // With false the local values stay and the world pose jumps. The new parent has no turn or
  // scale, so its position is simply added.
  o.setParent(&other, false);
  EXPECT_TRUE(near(o.transform().localPosition(), local));
  EXPECT_TRUE(near(o.transform().position(), Vec3{0, 5, 0} + local));
}

TEST_F(CoreTransform, PointsAndDirectionsConvertBothWays) {
  auto& parent = make("parent");
  auto& o = make("o", &parent);
  parent.transform().setPosition({0, 1, 0});
  parent.transform().setLocalScale({2, 2, 2});
  o.transform().setLocalPosition({1, 0, 0});
  o.transform().setLocalEulerAngles({0, 90, 0});
  o.transform().setLocalScale({1, 1, 0.5f});
  auto& t = o.transform();

  // Points take position, rotation and scale of the whole chain.
  EXPECT_TRUE(near(t.transformPoint({0, 0, 0}), {2, 1, 0}));
  // Scaled by 0.5 to (0, 0, 1), turned to (1, 0, 0) and moved to (2, 0, 0); then the parent
  // doubles it to (4, 0, 0) and lifts it by 1.
  EXPECT_TRUE(near(t.transformPoint({0, 0, 2}), {4, 1, 0}));
  EXPECT_TRUE(near(t.inverseTransformPoint({4, 1, 0}), {0, 0, 2}));
  // Directions take rotation only.
  EXPECT_TRUE(near(t.transformDirection({0, 0, 1}), {1, 0, 0}));
  // The length stays 1 although the chain scales by 2 and by 0.5.
  EXPECT_TRUE(near(t.inverseTransformDirection({1, 0, 0}), {0, 0, 1}));
  const Vec3 samples[] = {{0.3f, -2, 5}, {-1, 1, -1}, {7, 0, 0.25f}};
  for (const Vec3& p : samples) {
    EXPECT_TRUE(near(t.inverseTransformPoint(t.transformPoint(p)), p));
    EXPECT_TRUE(near(t.inverseTransformDirection(t.transformDirection(p)), p));
  }
}

TEST_F(CoreTransform, ZeroScaleDoesNotProduceNaN) {
  auto& t = make("flat").transform();
  // The inverse would divide x by this zero. The expected result has 0 on the flattened axis and
  // leaves the other two as they are.
  t.setLocalScale({0, 1, 1});
  const Vec3 p = t.inverseTransformPoint({3, 2, 1});
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_TRUE(near(p, {0, 2, 1}));
}

TEST_F(CoreTransform, LookAtTurnsForwardToTheTarget) {
  auto& parent = make("parent");
  parent.transform().setEulerAngles({0, 45, 0});  // the look is in world space
  auto& o = make("o", &parent);
  auto& t = o.transform();
  // Sets the world position, so the targets below can be read as plain world offsets from (1, 1,
  // 1).
  t.setPosition({1, 1, 1});

  t.lookAt({1, 1, 11});
  EXPECT_TRUE(near(t.forward(), {0, 0, 1}));
  EXPECT_TRUE(near(t.up(), {0, 1, 0}));

  t.lookAt({4, 5, 1});
  // The offset to the target is (3, 4, 0) with length 5, so forward is (0.6, 0.8, 0).
  EXPECT_TRUE(near(t.forward(), Vec3{3, 4, 0}.normalized()));
  EXPECT_NEAR(engine::dot(t.right(), {0, 1, 0}), 0.0f, kEps) << "right stays level";

  // The target lies 6 to the left, which is the same pose as a yaw of -90.
  t.lookAt({-5, 1, 1});
  EXPECT_TRUE(near(t.forward(), {-1, 0, 0}));
  EXPECT_TRUE(near(t.right(), {0, 0, 1}));

  // Straight up: up and forward are parallel, the rotation must still be a valid one.
  t.lookAt({1, 9, 1});
  EXPECT_TRUE(near(t.forward(), {0, 1, 0}));
  EXPECT_NEAR(t.up().length(), 1.0f, kEps);
  EXPECT_NEAR(engine::dot(t.up(), t.forward()), 0.0f, kEps);

  // Looking at its own position changes nothing.
  const Quat before = t.rotation();
  // The offset is zero and has no direction to normalize, so the rotation is left as it was.
  t.lookAt(t.position());
  EXPECT_TRUE(sameRotation(t.rotation(), before));
}

TEST_F(CoreTransform, RotateAndTranslateInSelfOrWorldSpace) {
  auto& t = make("o").transform();
  t.setEulerAngles({0, 90, 0});
  // No space is given, so the step follows the object's own axes.
  t.translate({0, 0, 2});  // along its own forward (+x)
  EXPECT_TRUE(near(t.position(), {2, 0, 0}));
  t.translate({0, 0, 2}, engine::Space::World);
  EXPECT_TRUE(near(t.position(), {2, 0, 2}));

  t.rotate({90, 0, 0});  // pitch about its own right (-z): looks down
  EXPECT_TRUE(near(t.forward(), {0, -1, 0}));
  // Back to the starting turn, so the world-space case does not build on the pitch above.
  t.setEulerAngles({0, 90, 0});
  // The axis of this turn is world x, along which forward already points, so forward does not
  // move; only the roll about it changes.
  t.rotate({90, 0, 0}, engine::Space::World);  // about world x: forward +x stays
  EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
}

// Kept world values ---------------------------------------------------------------------------

using engine::Object;

// World values derived from the locals alone, every read walking the whole chain: the
// arithmetic the kept values must reproduce bit for bit.
Vec3 refPoint(const Object& o, Vec3 local) {
  const auto& t = o.transform();
  // Scale, then rotation, then translation, one parent at a time from the object up. Rounding
  // depends on the order of float operations, so another grouping could differ in the last bits.
  const Vec3 inParent =
      t.localPosition() + t.localRotation() * engine::scale(t.localScale(), local);
  return o.parent() ? refPoint(*o.parent(), inParent) : inParent;
}
Vec3 refPosition(const Object& o) {
  // Begins with the local position and hands it to the parent, since an object's own rotation and
  // scale do not move its origin.
  const Vec3 p = o.transform().localPosition();
  return o.parent() ? refPoint(*o.parent(), p) : p;
}
Quat refRotation(const Object& o) {
  const Quat r = o.transform().localRotation();
  // The parent stands on the left, as its turn applies after the child's; the recursion multiplies
  // from the root down.
  return o.parent() ? refRotation(*o.parent()) * r : r;
}
Vec3 refScale(const Object& o) {
  const Vec3 s = o.transform().localScale();
  // Multiplied component by component, ignoring any turns between the levels.
  return o.parent() ? engine::scale(refScale(*o.parent()), s) : s;
}

// Stricter than ==: it tells 0 from -0 and accepts a NaN only with identical bits. No tolerance is
// wanted, because kept values must equal derived ones exactly.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

testing::AssertionResult keptAsDerived(const Object& o) {
  const auto& t = o.transform();
  const Vec3 p = t.position(), rp = refPosition(o);
  const Quat q = t.rotation(), rq = refRotation(o);
  const Vec3 s = t.lossyScale(), rs = refScale(o);
  // In a failure message, indices 0 to 2 are the position, 3 to 6 the rotation and 7 to 9 the
  // scale.
  const float got[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
  const float want[] = {rp.x, rp.y, rp.z, rq.x, rq.y, rq.z, rq.w, rs.x, rs.y, rs.z};
  for (size_t i = 0; i < std::size(got); ++i)
    if (!sameBits(got[i], want[i]))
      return testing::AssertionFailure()
             << o.name() << ": world value " << i << " is " << got[i] << ", derived " << want[i];
  return testing::AssertionSuccess();
}

// root R (moved, turned, scaled unevenly) > A > B, R > C, and a second root D.
struct Tree {
  Object *r, *a, *b, *c, *d;
  // The order is fixed: the versions noted before a change are matched to objects by index.
  std::vector<Object*> all() const { return {r, a, b, c, d}; }
};

struct PoseChange {
  const char* name;
  std::function<void(Tree&)> change;
  // Holds object names. Reparenting rows list the moved subtree even when the world pose is kept,
  // because the version must change there too.
  std::set<std::string> moved;  // whose world versions must change
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const PoseChange& c, std::ostream* os) { *os << c.name; }

class CoreTransformKept : public CoreTransform, public testing::WithParamInterface<PoseChange> {
 protected:
  Tree build() {
    Tree t{&make("R"), nullptr, nullptr, nullptr, &make("D")};
    t.a = &make("A", t.r);
    t.b = &make("B", t.a);
    t.c = &make("C", t.r);
    t.r->transform().setLocalPosition({1, 2, 3});
    t.r->transform().setLocalEulerAngles({10, 35, -20});
    // Uneven scales with turns below them make the result depend on the order of the steps, so a
    // wrong order shows up in the bits.
    t.r->transform().setLocalScale({2, 0.5f, 3});
    t.a->transform().setLocalPosition({0.3f, -1.7f, 2.2f});
    t.a->transform().setLocalEulerAngles({-40, 15, 70});
    t.a->transform().setLocalScale({1.5f, 1.5f, 0.25f});
    t.b->transform().setLocalPosition({4, 0.1f, -0.6f});
    t.b->transform().setLocalEulerAngles({5, 200, 12});
    t.c->transform().setLocalPosition({-3, 3, 0.5f});
    t.d->transform().setLocalPosition({7, -7, 7});
    t.d->transform().setLocalEulerAngles({0, -90, 45});
    return t;
  }
};

TEST_P(CoreTransformKept, ReadsMatchTheDerivationAndOnlyTheMovedSubtreeCountsAChange) {
  const PoseChange& c = GetParam();
  Tree t = build();
  std::vector<uint64_t> before;
  for (Object* o : t.all()) {
    // Reads every world value first, so the change meets a tree whose kept values are all filled
    // in and would show if left stale.
    ASSERT_TRUE(keptAsDerived(*o));
    before.push_back(o->transform().worldVersion());
  }
  c.change(t);
  const std::vector<Object*> all = t.all();
  for (size_t i = 0; i < all.size(); ++i) {
    const Object& o = *all[i];
    EXPECT_TRUE(keptAsDerived(o));
    const uint64_t v = o.transform().worldVersion();
    // Compares two truths, so it fails both when a moved object keeps its version and when an
    // unmoved one gets a new one. For "LeafEulerAngles" only B may differ.
    EXPECT_EQ(v != before[i], c.moved.count(o.name()) == 1) << o.name();
    EXPECT_EQ(o.transform().worldVersion(), v) << o.name() << ": a read changes nothing";
  }
}

// The same change on a tree read only in part: at its deepest leaf, or not at all, and then
// read from the leaves up.
TEST_P(CoreTransformKept, ReadsMatchTheDerivationWhateverWasReadBefore) {
  const PoseChange& c = GetParam();
  // Round 0 reads nothing before the change, round 1 the position of the leaf B, and round 2 only
  // the rotation of the root.
  for (int readBefore = 0; readBefore < 3; ++readBefore) {
    Tree t = build();
    if (readBefore == 1) (void)t.b->transform().position();
    if (readBefore == 2) (void)t.r->transform().rotation();
    c.change(t);
    // Children come before their parents, so a read of B has to bring A and R up to date by
    // itself.
    for (Object* o : {t.b, t.a, t.c, t.r, t.d}) EXPECT_TRUE(keptAsDerived(*o)) << readBefore;
    // And a second change of the same kind after those reads.
    c.change(t);
    for (Object* o : {t.b, t.c, t.a, t.d, t.r}) EXPECT_TRUE(keptAsDerived(*o)) << readBefore;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CoreTransformKept,
    testing::Values(
        PoseChange{"RootPosition",
                   [](Tree& tree) {
                     tree.r->transform().setLocalPosition({-5, 1, 0.25f});
                   },
                   {"R", "A", "B", "C"}},
        PoseChange{
            "RootRotation",
            [](Tree& tree) { tree.r->transform().setLocalRotation(Quat::euler(80, -10, 3)); },
            {"R", "A", "B", "C"}},
        PoseChange{"RootScale",
                   [](Tree& tree) {
                     tree.r->transform().setLocalScale({1, 4, 0.5f});
                   },
                   {"R", "A", "B", "C"}},
        PoseChange{"MiddleWorldPosition",
                   [](Tree& tree) {
                     tree.a->transform().setPosition({9, -2, 4});
                     // The versions only show that A changed, so the row itself checks that it
                     // went where it was told. The tolerance is looser because the value passes
                     // through R's inverse and back.
                     EXPECT_TRUE(near(tree.a->transform().position(), {9, -2, 4}, 1e-3f));
                   },
                   {"A", "B"}},
        PoseChange{"MiddleWorldRotation",
                   [](Tree& tree) {
                     tree.a->transform().setRotation(Quat::euler(0, 45, 0));
                     EXPECT_TRUE(
                         sameRotation(tree.a->transform().rotation(), Quat::euler(0, 45, 0)));
                   },
                   {"A", "B"}},
        PoseChange{"LeafEulerAngles",
                   [](Tree& tree) {
                     tree.b->transform().setLocalEulerAngles({0, 0, 90});
                   },
                   {"B"}},
        PoseChange{"LeafWorldEulerAngles",
                   [](Tree& tree) {
                     tree.b->transform().setEulerAngles({30, 0, 0});
                   },
                   {"B"}},
        PoseChange{"MiddleRotatedInWorld",
                   [](Tree& tree) {
                     tree.a->transform().rotate({0, 30, 0}, engine::Space::World);
                   },
                   {"A", "B"}},
        PoseChange{"MiddleRotatedInSelf",
                   [](Tree& tree) {
                     tree.a->transform().rotate({0, 30, 0});
                   },
                   {"A", "B"}},
        PoseChange{"SiblingTranslated",
                   [](Tree& tree) {
                     // C has no turn of its own but sits under the turned R, so this step along
                     // its own axes is not one along the world's.
                     tree.c->transform().translate({1, 1, 1});
                   },
                   {"C"}},
        PoseChange{"MiddleLooksAt",
                   [](Tree& tree) {
                     tree.a->transform().lookAt({0, 10, 0});
                   },
                   {"A", "B"}},
        PoseChange{
            "LeafMovedUnderTheSibling", [](Tree& tree) { tree.b->setParent(tree.c); }, {"B"}},
        PoseChange{"MiddleMovedToTheOtherRootAsItWas",
                   [](Tree& tree) { tree.a->setParent(tree.d, false); },
                   {"A", "B"}},
        PoseChange{"MiddleMadeARoot", [](Tree& tree) { tree.a->setParent(nullptr); }, {"A", "B"}},
        PoseChange{"OtherRootMoved",
                   [](Tree& tree) {
                     // Nothing hangs below D in a fresh tree, so it is the only object that counts
                     // a change.
                     tree.d->transform().setPosition({0, 0, 0});
                   },
                   {"D"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A chain 300 deep: changes at the root, in the middle and a cut of the chain all reach the
// leaf, and the part above a change counts none.
TEST_F(CoreTransform, DeepChainsKeepTheDerivedValues) {
  std::vector<Object*> chain{&make("n0")};
  for (int i = 1; i < 300; ++i) {
    chain.push_back(&make("n" + std::to_string(i), chain.back()));
    auto& t = chain.back()->transform();
    // The remainders vary the links, so swapping two neighbours or skipping one would change the
    // result.
    t.setLocalPosition({0.1f * static_cast<float>(i % 7), 0.5f, -0.2f});
    t.setLocalEulerAngles({static_cast<float>(i % 5), 3, -1});
    // Close to 1 on purpose: over 299 links 1.001 grows to about 1.35 and 0.999 shrinks to about
    // 0.74, so the values neither blow up nor vanish.
    t.setLocalScale({1.001f, 0.999f, 1.0f});
  }
  Object& leaf = *chain.back();
  // Fills the kept values down to the leaf, so the change at the root next has something to make
  // stale.
  ASSERT_TRUE(keptAsDerived(leaf));

  chain[0]->transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(keptAsDerived(leaf));

  // Link 149 is the direct parent of the one moved next; its version has to stay while the leaf's
  // changes.
  const uint64_t above = chain[149]->transform().worldVersion();
  const uint64_t leafBefore = leaf.transform().worldVersion();
  chain[150]->transform().setLocalPosition({2, 0, 0});
  // Reading link 200 first leaves the chain partly refreshed, and the leaf must still pick up the
  // change from there.
  EXPECT_TRUE(keptAsDerived(*chain[200]));
  EXPECT_TRUE(keptAsDerived(leaf));
  EXPECT_EQ(chain[149]->transform().worldVersion(), above);
  EXPECT_NE(leaf.transform().worldVersion(), leafBefore);

  // Link 200 becomes a root with its local values as they were, so the world pose of everything
  // below it jumps.
  chain[200]->setParent(nullptr, false);
  EXPECT_TRUE(keptAsDerived(leaf));
  chain[0]->transform().setLocalPosition({100, 0, 0});  // no longer above the leaf
  // Taken after the old root has moved; the reads that follow must not raise it.
  const uint64_t cut = leaf.transform().worldVersion();
  EXPECT_TRUE(keptAsDerived(leaf));
  EXPECT_EQ(leaf.transform().worldVersion(), cut);
  // Covers both pieces: links 0 to 199 under the moved root, and 200 to 299 under the new one.
  for (Object* o : chain) EXPECT_TRUE(keptAsDerived(*o));
}

}  // namespace
