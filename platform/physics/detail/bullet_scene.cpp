#include "platform/physics/detail/bullet_scene.h"

#include <btBulletDynamicsCommon.h>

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

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask, int ignore)
      : ClosestRayResultCallback(from, to), ignoreKey(ignore) {
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ignoreKey == 0 || o->getUserIndex2() != ignoreKey;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet reports the child as the "triangle" index.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int ignoreKey;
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
