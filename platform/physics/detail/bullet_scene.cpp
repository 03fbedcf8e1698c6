#include "platform/physics/detail/bullet_scene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/collider_core.h"
#include "platform/physics/detail/collision_groups.h"

namespace engine::detail {
namespace {

/// Drops pairs within one body (its compound and its following triggers) and solid pairs
/// in which neither side can move by itself.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->getUserIndex2() != 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
    if (a->hasContactResponse() && b->hasContactResponse() && a->isStaticOrKinematicObject() &&
        b->isStaticOrKinematicObject())
      return false;
    return true;
  }
};

/// The collider behind a collision object; `index` is the compound child for bodies.
ColliderCore* colliderAt(const btCollisionObject* o, int index) {
  if (o->getUserIndex() == kObjectCollider) return static_cast<ColliderCore*>(o->getUserPointer());
  if (o->getUserIndex() != kObjectBody) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
  const int n = compound->getNumChildShapes();
  if (index < 0 || index >= n) index = n == 1 ? 0 : -1;
  return index < 0 ? nullptr
                   : static_cast<ColliderCore*>(compound->getChildShape(index)->getUserPointer());
}

/// Where along from → to (0 to 1) the ray enters the box; 0 when it starts inside, and 0
/// too when the answer is not clear-cut (a ray along a face, say), which prunes nothing.
btScalar entryFraction(const btVector3& from, const btVector3& to, const btVector3& lo,
                       const btVector3& hi) {
  btScalar enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar d = to[axis] - from[axis];
    if (btFabs(d) < btScalar(1e-12)) continue;
    btScalar t0 = (lo[axis] - from[axis]) / d, t1 = (hi[axis] - from[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave ? enter : 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask, int ignore)
      : ClosestRayResultCallback(from, to), ignoreKey(ignore) {
    m_collisionFilterMask = mask;
    const btScalar length = (to - from).length();
    slack = length > 0 ? kPruneSlack / length : 1;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ignoreKey != 0 && o->getUserIndex2() == ignoreKey) return false;
    // Only the nearest hit is kept: an object whose box the ray enters well beyond the hit
    // found so far cannot give a nearer one, so its shape is not tested at all. The slack
    // is far above the distance tolerance of Bullet's ray-against-convex test (about 1 cm),
    // so the nearest hit is the one a full test would find.
    if (!hasHit()) return true;
    return entryFraction(m_rayFromWorld, m_rayToWorld, proxy->m_aabbMin, proxy->m_aabbMax) <=
           m_closestHitFraction + slack;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet reports the child as the "triangle" index.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  static constexpr btScalar kPruneSlack = btScalar(0.05);  // world units
  int ignoreKey;
  btScalar slack;  // kPruneSlack as a fraction of the ray
  int child = -1;
};

}  // namespace

struct BulletScene::Parts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

BulletScene::BulletScene() : parts_(std::make_unique<Parts>()) {
  parts_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&parts_->filter);
  parts_->world.setForceUpdateAllAabbs(false);
  parts_->world.setGravity(btVector3(0, -9.81f, 0));
}

BulletScene::~BulletScene() = default;

Vec3 BulletScene::gravity() const { return fromBullet(parts_->world.getGravity()); }
void BulletScene::setGravity(Vec3 acceleration) {
  parts_->world.setGravity(toBullet(acceleration));
}

void BulletScene::addBody(btRigidBody& body, int group, int mask) {
  parts_->world.addRigidBody(&body, group, mask);
}
void BulletScene::removeBody(btRigidBody& body) { parts_->world.removeRigidBody(&body); }

void BulletScene::addObject(btCollisionObject& object, int group, int mask) {
  parts_->world.addCollisionObject(&object, group, mask);
}
void BulletScene::removeObject(btCollisionObject& object) {
  parts_->world.removeCollisionObject(&object);
}

void BulletScene::refreshBounds(btCollisionObject& object) {
  parts_->world.updateSingleAabb(&object);
}

void BulletScene::dropContacts(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
    parts_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &parts_->dispatcher);
}

void BulletScene::step(float seconds) {
  // No sub-steps: the engine already runs physics at its own fixed step.
  parts_->world.stepSimulation(seconds, 0);
}

void BulletScene::refreshMovingBounds() { parts_->world.updateAabbs(); }

bool BulletScene::rayCast(Vec3 from, Vec3 to, int mask, int ignoreKey, RawRayHit& hit) const {
  const btVector3 a = toBullet(from), b = toBullet(to);
  RayCallback cb(a, b, mask, ignoreKey);
  parts_->world.rayTest(a, b, cb);
  if (!cb.hasHit()) return false;
  ColliderCore* collider = colliderAt(cb.m_collisionObject, cb.child);
  if (!collider) return false;
  hit.collider = collider;
  hit.fraction = cb.m_closestHitFraction;
  hit.point = fromBullet(cb.m_hitPointWorld);
  hit.normal = fromBullet(cb.m_hitNormalWorld.normalized());
  return true;
}

void BulletScene::collectContacts(std::vector<TouchingPair>& out) const {
  btDispatcher& d = parts_->dispatcher;
  const int manifolds = d.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      ColliderCore* c0 = colliderAt(m->getBody0(), p.m_index0);
      ColliderCore* c1 = colliderAt(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const uint64_t id0 = c0->owner().id(), id1 = c1->owner().id();
      const Vec3 normalOnB = fromBullet(p.m_normalWorldOnB);  // from body 1 towards body 0
      TouchingPair t;
      t.distance = p.getDistance();
      t.point = fromBullet(p.getPositionWorldOnB());
      if (id0 < id1) {
        t = {id0, id1, c0, c1, t.distance, t.point, normalOnB};
      } else {
        t = {id1, id0, c1, c0, t.distance, t.point, -normalOnB};
      }
      out.push_back(t);
    }
  }
}

}  // namespace engine::detail
