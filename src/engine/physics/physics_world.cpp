/*
 * Runs a Box2D world in step with the scene and answers overlap and ray queries over it.
 * Components attach and detach bodies, colliders and joints, whose states are linked both ways
 * through state_ and Box2D's user data. A step pushes moved objects in, simulates, writes
 * positions back and then tells listeners which pairs began, went on or ended touching. Changes to
 * bodies, shapes and the frame draw a new version, and a ColliderSet, a snapshot of chosen
 * colliders sorted into a grid, answers only while the version it was taken at still holds.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/collider_set.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/polygon.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>

namespace engine {
namespace physics_detail {

struct ColliderState;

/// A body of the simulation and the object it follows: a Rigidbody's, or the own static body of a collider
/// that has none (a trigger's is a weightless dynamic body that nothing moves, so that kinematic bodies
/// meet it too).
struct BodyState {
    // Belongs to the b2World; DeleteBody destroys it together with this state.
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* object = nullptr;
    // The colliders whose fixtures sit on this body, not owned. Build adds to the list and Unbuild
    // takes out.
    std::vector<ColliderState*> colliders;
    b2Vec2 syncedPosition{0, 0};  ///< where the object stood, in the simulation's frame, when last seen
    float syncedRotation = 0;     ///< its rotation then, in degrees of the scene
    // Where MoveBody wants the object, in the scene's coordinates. The next PreStep turns it into
    // a velocity and clears it.
    std::optional<glm::vec2> moveTarget;
    // Set from PreStep to PostStep while the body runs on the velocity borrowed for a move.
    bool moving = false;
    // Whether the body was awake just before the step, so that PostStep still writes back the step
    // in which it falls asleep.
    bool wasAwake = false;
    b2Vec2 velocityBeforeMove{0, 0};
    // Its place in Impl::bodies, which SwapRemove needs and keeps right.
    std::size_t index = 0;
};

// The simulation's side of a collider, alive from AttachCollider to DetachCollider. It outlasts
// Unbuild and Build, so pointers to it stay good while its fixtures are replaced.
struct ColliderState {
    Collider* collider = nullptr;
    BodyState* body = nullptr;  ///< nullptr while it has no shapes in the simulation
    // Whether Build made the body for this collider alone; Unbuild then deletes the body too.
    bool ownBody = false;
    // May be empty although there is a body, when each piece of the shape was too small to
    // simulate.
    std::vector<b2Fixture*> fixtures;
    // A copy of the object's layer, taken by Build and renewed by PreStep. The contact filter and
    // the queries go by this copy, so a new layer counts from the next step or rebuild.
    int layer = 0;
    // The collider's CreationIndex: the key of touching and ignored pairs, and what settles ties
    // between equal distances.
    std::uint64_t serial = 0;
    std::size_t index = 0;
    /// What circle queries need of a collider that is one circle, kept for the world's Version at which it was
    /// taken (0: never), so that the many queries between two changes need not read its shape and body again.
    std::uint64_t shapeAt = 0;
    // This and the two fields below mean something only while shapeAt equals the world's version.
    bool oneCircle = false;
    b2Vec2 circleCentre{0, 0};  ///< in the simulation's frame
    float circleRadius = 0;
};

// The simulation's side of a hinge. Its joint is nullptr while one of the bodies it needs is
// missing, and PreStep tries again at each step.
struct JointState {
    HingeJoint* hinge = nullptr;
    b2RevoluteJoint* joint = nullptr;
    std::size_t index = 0;
};

}  // namespace physics_detail

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::JointState;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Longest ray, in the scene's units. It makes an infinite distance finite, so that the ray has an
// end point to compute.
constexpr float kLongestRay = 1e5f;

b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 Glm(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType B2Type(BodyType type) {
    switch (type) {
        case BodyType::dynamic:
            return b2_dynamicBody;
        case BodyType::kinematic:
            return b2_kinematicBody;
        case BodyType::static_:
            return b2_staticBody;
    }
    // Reached by a value that none of the cases names, which is then simulated as dynamic.
    return b2_dynamicBody;
}

// Reads back the address that AddFixture stored; nullptr for a fixture without one. The const_cast
// is there to reach the user data, and nothing is written through it.
ColliderState* StateOf(const b2Fixture* fixture) {
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Whether a Rigidbody that is not static carries the collider. The dynamic body that a lone
// trigger gets does not count, since it has no Rigidbody.
bool IsMovingBody(const ColliderState& state) {
    return state.body && state.body->rigidbody && state.body->rigidbody->Type() != BodyType::static_;
}

// The range check comes first because shifting by a negative or too large layer is undefined.
// Layer 3 is in a mask of binary 1000, and layer 2 is not.
bool LayerInMask(int layer, LayerMask mask) { return layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u); }

// Removes and destroys an item without shifting the others: the last one takes its place and its
// index. Removing index 1 of four moves the item at 3 to 1. The order of the list is not kept, and
// the pointer passed in is dead afterwards.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& items, T* item) {
    const std::size_t index = item->index;
    if (index + 1 != items.size()) {
        std::swap(items[index], items.back());
        items[index]->index = index;
    }
    items.pop_back();
}

/// Calls the listeners of type L among the enabled components of the object.
template <class L, class F>
void Notify(SceneObject& object, const char* what, F&& call) {
    if (!object.ActiveInHierarchy()) return;
    // The count is asked again on each turn, since a listener may add or remove components of this
    // very object.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        // Checked for each component in turn, so one that an earlier listener has disabled is
        // passed over.
        if (!component.ActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<L*>(&component)) Lifecycle::Guard(component, what, [&] { call(*listener); });
    }
}

}  // namespace

// The state behind PhysicsWorld, which ColliderSet reads too. It is the Box2D world's contact
// filter as well, so it has to stay at one address; the owner holds it by unique_ptr.
struct PhysicsWorld::Impl final : b2ContactFilter {
    /// Two colliders that touch, the older first.
    struct Pair {
        // Serials of the two colliders, a below b, so that one pair has one key whichever order
        // Box2D reports it in.
        std::uint64_t a = 0, b = 0;
        // Handles rather than plain pointers, because a listener told earlier may have destroyed a
        // collider; Dispatch checks both.
        Ref<Collider> colliderA, colliderB;
        bool trigger = false;
        glm::vec2 point{0, 0}, normal{0, 0};  ///< the normal points from A to B
        bool toldA = true, toldB = true;      ///< whether each side has heard the enter

        // Orders by the serials alone, so a copy of a pair with other flags or another point still
        // finds its entry in the sorted list.
        bool operator<(const Pair& other) const { return std::tie(a, b) < std::tie(other.a, other.b); }
        bool SameAs(const Pair& other) const { return a == other.a && b == other.b; }
    };
    enum class Phase { enter, stay, exit };

    // Gravity starts at zero until SetGravity. The filter is in place before the first fixture can
    // exist.
    explicit Impl(PhysicsWorld& owner) : self(owner), world(b2Vec2(0, 0)) { world.SetContactFilter(this); }

    PhysicsWorld& self;
    b2World world;
    CollisionMatrix matrix;
    Ref<SceneObject> frame;
    // Stays false until SetFrame. Without a frame, or when its object is gone, the conversions
    // below do nothing but scale.
    bool framed = false;
    // Units of the frame per simulation metre, used as a divisor and so not 0. At 100, a length of
    // 250 units is 2.5 metres.
    float unitsPerMetre = 1;
    // The fixed end of hinges without a connected body, made on demand by Ground. It is not in
    // bodies, so BodyCount leaves it out.
    b2Body* ground = nullptr;
    // States are held by pointer here and below so that their addresses survive the growth of the
    // vectors; components and Box2D's user data point at them.
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<JointState>> joints;
    // Pairs of serials, the smaller first. Entries outlast the detaching of a collider, so one
    // that is switched off and on again is still ignored.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ignored;  // sorted
    // What touched at the end of the last step, less the pairs that ForgetPairs has taken out
    // since.
    std::vector<Pair> pairs;                                       // sorted
    /// Names the state that queries see; see PhysicsWorld::Version.
    std::uint64_t version = NextVersion();

    /// Versions are unique across worlds, so that a world made where another was never passes for it.
    static std::uint64_t NextVersion() {
        // Atomic, so that worlds used on different threads cannot draw the same number. The first
        // one drawn is 1, which leaves 0 free to mean never.
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
    // Has to follow each change that a query could notice. Without it, OneCircle and the collider
    // sets would go on answering from old positions or from states that are gone.
    void Changed() { version = NextVersion(); }

    // Frames: the scene's world coordinates and the simulation's.
    SceneObject* Frame() const { return framed ? frame.Get() : nullptr; }
    // A point of the scene becomes local to the frame and is then scaled to metres. At 2 units per
    // metre, a local point of (6, 4) becomes (3, 2).
    b2Vec2 ToPhys(glm::vec2 point) const {
        if (SceneObject* root = Frame()) point = root->InverseTransformPoint(point);
        return B2(point / unitsPerMetre);
    }
    // The way back of ToPhys: scaled first, then placed by the frame.
    glm::vec2 FromPhys(b2Vec2 point) const {
        const glm::vec2 local = Glm(point) * unitsPerMetre;
        SceneObject* root = Frame();
        return root ? root->TransformPoint(local) : local;
    }
    // A direction must not pick up the frame's position, so the image of the origin is taken off.
    // With a frame at (10, 0), neither turned nor scaled, and 1 unit per metre, (1, 0) maps to
    // (-9, 0), the origin to (-10, 0), and the difference is (1, 0) again. Turning and scale do
    // remain.
    b2Vec2 ToPhysVector(glm::vec2 vector) const {
        if (!Frame()) return B2(vector / unitsPerMetre);
        return ToPhys(vector) - ToPhys({0, 0});
    }
    // Likewise takes off the image of the origin, so that the frame's position drops out.
    glm::vec2 FromPhysVector(b2Vec2 vector) const {
        if (!Frame()) return Glm(vector) * unitsPerMetre;
        return FromPhys(vector) - FromPhys({0, 0});
    }
    // Angles in the simulation count from the frame's own. An object at 120 degrees under a frame
    // at 30 stands at 90 degrees there, about 1.571 radians.
    float ToPhysAngle(float degrees) const {
        if (SceneObject* root = Frame()) degrees -= root->Rotation();
        return glm::radians(degrees);
    }
    float FromPhysAngle(float radians) const {
        float degrees = glm::degrees(radians);
        if (SceneObject* root = Frame()) degrees += root->Rotation();
        return degrees;
    }
    /// Simulation lengths per unit of the scene.
    float LengthScale() const { return ToPhysVector({1, 0}).Length(); }

    // Contact filter.
    bool IsIgnored(std::uint64_t a, std::uint64_t b) const {
        // The stored pairs have the smaller serial first, so the caller may pass the two in either
        // order.
        if (a > b) std::swap(a, b);
        return std::binary_search(ignored.begin(), ignored.end(), std::pair{a, b});
    }
    // Box2D asks this before it makes a contact, for triggers as well as for solid shapes. It
    // takes the place of Box2D's default filter, so the filter data of the fixtures plays no part.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const ColliderState* a = StateOf(fixtureA);
        const ColliderState* b = StateOf(fixtureB);
        // The shapes of one collider do not meet one another.
        if (!a || !b || a == b) return false;
        // Statics never meet one another: a trigger zone and a wall have nothing to say.
        if (!IsMovingBody(*a) && !IsMovingBody(*b)) return false;
        // Contacts that exist already are not asked about again by themselves; who changes the
        // matrix, a layer or the ignored pairs calls Refilter.
        return matrix.Touches(a->layer, b->layer) && !IsIgnored(a->serial, b->serial);
    }

    // Makes Box2D put the contacts of these fixtures to ShouldCollide again at the next step.
    void Refilter(const ColliderState& state) {
        for (b2Fixture* fixture : state.fixtures) fixture->Refilter();
    }

    // Bodies.
    BodyState& NewBody(const b2BodyDef& def, SceneObject& object, Rigidbody* rigidbody) {
        auto state = std::make_unique<BodyState>();
        state->object = &object;
        state->rigidbody = rigidbody;
        state->body = world.CreateBody(&def);
        // Lets a b2Body lead back to its state.
        state->body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(state.get());
        // Taken as already seen, so that the first PreStep does not mistake the starting place for
        // a teleport.
        state->syncedPosition = def.position;
        state->syncedRotation = object.Rotation();
        state->index = bodies.size();
        bodies.push_back(std::move(state));
        // The state lives on the heap, so the reference stays good when the vector grows.
        return *bodies.back();
    }

    // Destroys the body and its state; the reference is dead afterwards. Callers clear the
    // pointers that colliders or a Rigidbody hold to it.
    void DeleteBody(BodyState& state) {
        // Box2D would delete the attached joints along with the body and leave the JointStates
        // pointing at freed memory, so they are taken down first.
        DestroyJointsOf(state.body);
        world.DestroyBody(state.body);
        SwapRemove(bodies, &state);
    }

    // Gives a dynamic Rigidbody the mass it asks for while its shapes decide how that mass is
    // spread. Box2D first works out mass, centre and inertia at density 1, then mass and inertia
    // are scaled together. A box of 2 by 1 metres weighs 2; when 6 is wanted, its inertia is
    // tripled.
    void ApplyMass(BodyState& state) {
        if (!state.rigidbody || state.body->GetType() != b2_dynamicBody) return;
        state.body->ResetMassData();
        b2MassData mass;
        state.body->GetMassData(&mass);
        // The floor matters because Box2D's SetMassData turns a mass of 0 or less into 1.
        const float wanted = std::max(state.rigidbody->Mass(), 1e-4f);
        // A body whose shapes have no area has a mass of 0 to divide by, and gets no inertia.
        mass.I = mass.mass > 0 ? mass.I * wanted / mass.mass : 0;
        mass.mass = wanted;
        state.body->SetMassData(&mass);
    }

    // Colliders.
    Rigidbody* CarrierOf(const Collider& collider) const {
        Rigidbody* rigidbody = collider.Owner().GetComponentInParent<Rigidbody>();
        // Only the Rigidbody that was found is considered. When it has no body in this world the
        // collider gets a body of its own, and the search does not go on upwards.
        if (!rigidbody || !rigidbody->state_ || rigidbody->world_.get() != &self) return nullptr;
        return rigidbody;
    }

    // Puts a collider into the simulation, on its carrier's body or on a new one of its own. It
    // expects a state without body and fixtures: a fresh one, or one that has been through
    // Unbuild.
    void Build(ColliderState& state) {
        Collider& collider = *state.collider;
        state.layer = collider.Owner().Layer();
        if (Rigidbody* rigidbody = CarrierOf(collider)) {
            state.body = rigidbody->state_;
            state.ownBody = false;
        } else {
            SceneObject& object = collider.Owner();
            b2BodyDef def;
            def.position = ToPhys(object.Position());
            def.angle = ToPhysAngle(object.Rotation());
            if (collider.IsTrigger()) {
                def.type = b2_dynamicBody;
                // Without gravity and rotation the trigger's body stays where its object stands;
                // PreStep moves it when the object moves.
                def.gravityScale = 0;
                def.fixedRotation = true;
            } else {
                def.type = b2_staticBody;
            }
            state.body = &NewBody(def, object, nullptr);
            state.ownBody = true;
        }
        state.body->colliders.push_back(&state);
        // Needs state.body, since the shapes are expressed in that body's coordinates.
        CreateFixtures(state);
        // New shapes change the area and the centre, so the carrier's mass is spread anew.
        if (!state.ownBody) ApplyMass(*state.body);
    }

    // Takes a collider's shapes out and leaves its state ready for Build; without a body it does
    // nothing. With bodyStays false the carrier's mass is not worked out again, which would be
    // wasted on a body about to be deleted.
    void Unbuild(ColliderState& state, bool bodyStays = true) {
        BodyState* body = state.body;
        if (!body) return;
        for (b2Fixture* fixture : state.fixtures) body->body->DestroyFixture(fixture);
        state.fixtures.clear();
        std::erase(body->colliders, &state);
        // Cleared before DeleteBody, which frees what it points at; the local copy serves for the
        // rest.
        state.body = nullptr;
        if (state.ownBody)
            DeleteBody(*body);
        else if (bodyStays)
            ApplyMass(*body);
    }

    void AddFixture(ColliderState& state, const b2Shape& shape) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so the callers may pass one from their own stack.
        def.shape = &shape;
        // One density for all shapes spreads the mass by area; ApplyMass then scales the total.
        def.density = 1;
        def.friction = state.collider->Friction();
        def.isSensor = state.collider->IsTrigger();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&state);
        state.fixtures.push_back(state.body->body->CreateFixture(&def));
    }

    // Turns an outline, in the body's coordinates, into one convex shape where it can and into
    // triangles where it cannot. Either way the fixtures share one ColliderState, so they count as
    // one collider in contacts and queries.
    void AddPolygon(ColliderState& state, std::span<const b2Vec2> points) {
        std::vector<glm::vec2> ring;
        for (b2Vec2 point : points) ring.push_back(Glm(point));
        ring = CleanPolygon(ring, b2_linearSlop);
        if (ring.size() < 3) return;
        auto addConvex = [&](std::span<const glm::vec2> convex) {
            if (SignedArea2(convex) <= b2_linearSlop * b2_linearSlop) return;  // too thin to be a shape
            b2Vec2 vertices[b2_maxPolygonVertices];
            // Cannot run past the array: a whole ring comes here with at most
            // b2_maxPolygonVertices points, and a triangle has three.
            for (std::size_t i = 0; i < convex.size(); ++i) vertices[i] = B2(convex[i]);
            b2PolygonShape shape;
            shape.Set(vertices, static_cast<int32>(convex.size()));
            AddFixture(state, shape);
        };
        // Box2D's polygon takes a limited number of vertices; a longer ring is cut into triangles
        // even when it is convex.
        bool convex = ring.size() <= b2_maxPolygonVertices;
        for (std::size_t i = 0; convex && i < ring.size(); ++i) {
            const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()], c = ring[(i + 2) % ring.size()];
            // The cross product of two successive edges is above 0 at a left turn: (0, 0), (1, 0),
            // (1, 1) gives 1 * 1 - 0 * 0 = 1. A right turn or a straight corner ends the loop and
            // sends the ring to Triangulate.
            convex = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) > 0;
        }
        if (convex) {
            addConvex(ring);
            return;
        }
        for (const auto& triangle : Triangulate(ring)) addConvex(triangle);
    }

    // Makes the fixtures of each piece of the collider's shape. Pieces that are empty or too small
    // are left out silently, so the collider may end up with none.
    void CreateFixtures(ColliderState& state) {
        const SceneObject& object = state.collider->Owner();
        const b2Body& body = *state.body->body;
        // From the collider's local coordinates through the scene and the simulation into the
        // body's own, so a collider on a child object lands at its offset from the carrier.
        auto toBody = [&](glm::vec2 local) { return body.GetLocalPoint(ToPhys(object.TransformPoint(local))); };
        for (const ShapePiece& piece : state.collider->Shape()) {
            switch (piece.kind) {
                case ShapePiece::Kind::circle: {
                    // Written as a negation so that a radius that is not a number is refused as
                    // well.
                    if (piece.points.empty() || !(piece.radius > 0)) break;
                    const b2Vec2 center = toBody(piece.points[0]);
                    // The radius is measured by carrying a point of the rim along, which takes in
                    // the object's scale and the frame's. The point lies along the local x axis:
                    // with a scale of (2, 1) and 1 unit per metre, a radius of 3 becomes 6.
                    const float radius = b2Distance(center, toBody(piece.points[0] + glm::vec2(piece.radius, 0)));
                    if (!(radius > b2_linearSlop)) break;
                    b2CircleShape shape;
                    shape.m_p = center;
                    shape.m_radius = radius;
                    AddFixture(state, shape);
                    break;
                }
                case ShapePiece::Kind::polygon: {
                    std::vector<b2Vec2> points;
                    for (glm::vec2 point : piece.points) points.push_back(toBody(point));
                    AddPolygon(state, points);
                    break;
                }
                case ShapePiece::Kind::chain:
                    // Each two neighbouring points make an edge: four points give three, and the
                    // ends are not joined. Adding 1 to i, rather than taking 1 from the size,
                    // keeps an empty list from wrapping round.
                    for (std::size_t i = 0; i + 1 < piece.points.size(); ++i) {
                        const b2Vec2 a = toBody(piece.points[i]), b = toBody(piece.points[i + 1]);
                        // An edge shorter than Box2D's slop is dropped, and the chain goes on from
                        // its far end.
                        if (!(b2Distance(a, b) > b2_linearSlop)) continue;
                        b2EdgeShape shape;
                        // Two-sided edges stop bodies that come from either side.
                        shape.SetTwoSided(a, b);
                        AddFixture(state, shape);
                    }
                    break;
            }
        }
    }

    // Joints.
    b2Body* Ground() {
        // A default definition is a static body at the origin, and it needs no shapes to hold a
        // joint.
        if (!ground) {
            b2BodyDef def;
            ground = world.CreateBody(&def);
        }
        return ground;
    }

    // Removes the joints at a body but keeps their JointStates, so that TryMakeJoint can build
    // them again once both bodies are back.
    void DestroyJointsOf(b2Body* body) {
        for (auto& state : joints)
            if (state->joint && (state->joint->GetBodyA() == body || state->joint->GetBodyB() == body)) {
                world.DestroyJoint(state->joint);
                state->joint = nullptr;
            }
    }

    // Copies motor and limits from the hinge to its joint. TryMakeJoint calls it for a new joint
    // and RefreshJoint after a change; while there is no joint, the settings simply wait in the
    // hinge.
    void ApplyMotor(JointState& state) {
        if (!state.joint) return;
        const HingeJoint& hinge = *state.hinge;
        const float scale = LengthScale();
        state.joint->EnableMotor(hinge.UseMotor());
        state.joint->SetMotorSpeed(glm::radians(hinge.Motor().speed));
        // Torque grows with the square of length, hence the scale twice. At 100 units per metre
        // the scale is 0.01, and a torque of 50000 becomes 5. A negative one counts as 0.
        state.joint->SetMaxMotorTorque(std::max(hinge.Motor().maxTorque, 0.0f) * scale * scale);
        state.joint->EnableLimit(hinge.UseLimits());
        // Box2D asks that the lower angle not exceed the upper one.
        state.joint->SetLimits(glm::radians(hinge.LowerAngle()), glm::radians(hinge.UpperAngle()));
        // A sleeping body is not solved, so the new settings would have no effect until something
        // else woke it.
        state.joint->GetBodyA()->SetAwake(true);
        state.joint->GetBodyB()->SetAwake(true);
    }

    // Makes the joint if both ends are in this world, and otherwise leaves it for a later call.
    // Since PreStep calls it for each hinge, the order in which bodies and hinges are enabled does
    // not matter.
    void TryMakeJoint(JointState& state) {
        if (state.joint) return;
        HingeJoint& hinge = *state.hinge;
        Rigidbody* own = hinge.Owner().GetComponent<Rigidbody>();
        if (!own || !own->state_ || own->world_.get() != &self) return;
        b2Body* base = nullptr;
        if (Rigidbody* other = hinge.ConnectedBody()) {
            // A hinge to its own body makes no joint, and a body in another world cannot be joined
            // from here.
            if (other == own || !other->state_ || other->world_.get() != &self) return;
            base = other->state_->body;
        } else {
            base = Ground();
        }
        b2RevoluteJointDef def;
        // Initialize takes the bodies' present angles as the reference, so the joint's angle is 0
        // in the pose at which it was made. The hinge's own body comes second, which makes the
        // angle its turn relative to the base. The two joined bodies do not collide with each
        // other, as the definition's default has it.
        def.Initialize(base, own->state_->body, ToPhys(hinge.Owner().TransformPoint(hinge.Anchor())));
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&state);
        state.joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
        ApplyMotor(state);
    }

    // Stepping.
    void PreStep(float seconds) {
        // Picks up hinges whose bodies have arrived since the last step, before the simulation
        // runs.
        for (auto& joint : joints) TryMakeJoint(*joint);
        for (auto& state : bodies) {
            SceneObject& object = *state->object;
            const b2Vec2 position = ToPhys(object.Position());
            const float rotation = object.Rotation();
            // An exact comparison is right here: the remembered values came from the same reading
            // and conversion, so a difference means that the object was moved or turned from
            // outside.
            if (position != state->syncedPosition || rotation != state->syncedRotation) {
                // A teleport: the body is set down there without passing what lies between, and
                // keeps its velocity.
                state->body->SetTransform(position, ToPhysAngle(rotation));
                state->body->SetAwake(true);
                state->syncedPosition = position;
                state->syncedRotation = rotation;
            }
            for (ColliderState* collider : state->colliders) {
                // Layers are polled once a step, and the filter has to be asked again only where
                // one has changed.
                const int layer = collider->collider->Owner().Layer();
                if (layer == collider->layer) continue;
                collider->layer = layer;
                Refilter(*collider);
            }
            if (state->moveTarget) {
                // Kept so that PostStep can give it back; otherwise the speed of the move would
                // stay on as momentum.
                state->velocityBeforeMove = state->body->GetLinearVelocity();
                // The velocity that covers the way in just this step. From x = 1 to 1.5 metres in
                // 0.02 seconds it is 25 metres a second. The body thus travels and pushes what it
                // meets, instead of jumping.
                state->body->SetLinearVelocity(1.0f / seconds * (ToPhys(*state->moveTarget) - position));
                state->body->SetAwake(true);
                state->moveTarget.reset();
                state->moving = true;
            }
            // Read last, after the wake-ups above.
            state->wasAwake = state->body->IsAwake();
        }
    }

    // Writes the result of the step back to the objects. Only bodies of Rigidbodies that are not
    // static are written; the colliders' own bodies follow their objects, not the other way round.
    void PostStep() {
        for (auto& state : bodies) {
            if (!state->rigidbody || state->body->GetType() == b2_staticBody) continue;
            if (state->moving) {
                state->body->SetLinearVelocity(state->velocityBeforeMove);
                state->moving = false;
            }
            // Skipped only when asleep both before and after. A body that fell asleep in this step
            // has still moved in it, and one that was woken in it may have too.
            if (!state->wasAwake && !state->body->IsAwake()) continue;
            SceneObject& object = *state->object;
            object.SetPosition(FromPhys(state->body->GetPosition()));
            object.SetRotation(FromPhysAngle(state->body->GetAngle()));
            // What the object reads back, so that only a later move by someone else counts as a teleport.
            state->syncedPosition = ToPhys(object.Position());
            state->syncedRotation = object.Rotation();
        }
    }

    // Lists the pairs of colliders that touch now, sorted, each once. Box2D keeps a contact for
    // each pair of fixtures, so two colliders of several shapes may show up many times.
    std::vector<Pair> TouchingPairs() {
        std::vector<Pair> touching;
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching() || !contact->IsEnabled()) continue;
            const ColliderState* a = StateOf(contact->GetFixtureA());
            const ColliderState* b = StateOf(contact->GetFixtureB());
            if (!a || !b) continue;
            Pair pair;
            // One trigger is enough to make the pair a trigger's; no point or normal is worked out
            // for it then.
            pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
            bool flipped = a->serial > b->serial;
            // Box2D's order of the two fixtures has nothing to do with age. When serial 9 comes
            // before serial 4 the two are swapped, and a normal of (0, 1) becomes (0, -1) below to
            // keep pointing from A to B.
            if (flipped) std::swap(a, b);
            pair.a = a->serial;
            pair.b = b->serial;
            pair.colliderA = a->collider;
            pair.colliderB = b->collider;
            if (!pair.trigger) {
                b2WorldManifold manifold;
                contact->GetWorldManifold(&manifold);
                const int points = contact->GetManifold()->pointCount;
                b2Vec2 point{0, 0};
                for (int i = 0; i < points; ++i) point += manifold.points[i];
                // The mean of the contact points: (0, 0) and (2, 0) give (1, 0). Without points
                // there is nothing to divide.
                if (points > 0) point *= 1.0f / static_cast<float>(points);
                pair.point = FromPhys(point);
                const glm::vec2 normal = FromPhysVector(manifold.normal);
                // The frame may scale the vector, so it is brought back to length 1; a zero vector
                // is left as it is.
                pair.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
                if (flipped) pair.normal = -pair.normal;
            }
            // Nobody has been told yet. For a pair that touched before, UpdateContacts puts the
            // old flags back.
            pair.toldA = pair.toldB = false;
            touching.push_back(pair);
        }
        std::sort(touching.begin(), touching.end());
        // Of several contacts between the same two colliders one is kept; which of them gives the
        // point and normal is not fixed.
        touching.erase(
            std::unique(touching.begin(), touching.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
            touching.end());
        return touching;
    }

    // The entry that is in pairs now, or nullptr once it has been taken out. The pointer lasts
    // only until pairs changes, so it is looked up anew before each call of a listener.
    Pair* Current(const Pair& pair) {
        auto found = std::lower_bound(pairs.begin(), pairs.end(), pair);
        return found != pairs.end() && found->SameAs(pair) ? &*found : nullptr;
    }

    // Compares the pairs of the last step with those of this one and tells the listeners. Both
    // lists are sorted, so one walk finds all differences: from {1-2, 1-5} to {1-5, 3-4} it yields
    // an exit for 1-2, a stay for 1-5 and an enter for 3-4.
    void UpdateContacts() {
        std::vector<Pair> now = TouchingPairs();
        std::vector<std::pair<Phase, Pair>> events;
        std::size_t i = 0, j = 0;
        while (i < pairs.size() || j < now.size()) {
            if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
                events.emplace_back(Phase::exit, pairs[i++]);
            } else if (i == pairs.size() || now[j] < pairs[i]) {
                events.emplace_back(Phase::enter, now[j++]);
            } else {
                // Who has heard the enter is carried from step to step, as ForgetPairs needs to
                // know it later.
                now[j].toldA = pairs[i].toldA;
                now[j].toldB = pairs[i].toldB;
                events.emplace_back(Phase::stay, now[j]);
                ++i;
                ++j;
            }
        }
        // In place before a listener runs: one that detaches a collider then edits the new list,
        // while the events are copies that the loop can go on reading.
        pairs = std::move(now);
        // Exits first, so that a body that crosses from one zone into the next leaves before it arrives.
        std::stable_partition(events.begin(), events.end(),
                              [](const auto& event) { return event.first == Phase::exit; });
        // The rest is split once more, enters before stays. Both partitions are stable, so within
        // a phase the pairs keep the order of their serials.
        std::stable_partition(
            std::find_if(events.begin(), events.end(), [](const auto& event) { return event.first != Phase::exit; }),
            events.end(), [](const auto& event) { return event.first == Phase::enter; });
        for (const auto& [phase, pair] : events) {
            if (phase == Phase::exit) {
                // These pairs are no longer in the list, so there is no entry to look up.
                Dispatch(phase, pair, true, true);
                continue;
            }
            // A listener may switch either side off meanwhile: then the pair is gone, and a side hears its
            // exit only when it has heard the enter.
            for (bool sideA : {true, false}) {
                Pair* current = Current(pair);
                if (!current) break;
                bool& told = sideA ? current->toldA : current->toldB;
                // Set before the call, so that a side which detaches its collider from within its
                // own enter is still told the exit.
                told = true;
                Dispatch(phase, pair, sideA, !sideA);
            }
        }
    }

    // Tells one or both sides, and nobody once either collider is gone. Each side gets the normal
    // that points from the other collider towards itself, which for A is the stored one reversed.
    static void Dispatch(Phase phase, const Pair& pair, bool sideA, bool sideB) {
        Collider* a = pair.colliderA.Get();
        Collider* b = pair.colliderB.Get();
        if (!a || !b) return;
        if (sideA) TellSide(phase, pair, *a, *b, pair.normal * -1.0f);
        if (sideB) TellSide(phase, pair, *b, *a, pair.normal);
    }

    // Calls the listeners on the collider's own object and, when a Rigidbody on another object
    // carries it, on that object too. A hit on a child's collider thus reaches scripts beside the
    // Rigidbody above it, and nobody hears it twice.
    static void TellSide(Phase phase, const Pair& pair, Collider& own, Collider& other, glm::vec2 normal) {
        SceneObject* objects[2] = {&own.Owner(), nullptr};
        if (Rigidbody* carrier = PhysicsWorld::CarrierBody(own); carrier && &carrier->Owner() != objects[0])
            objects[1] = &carrier->Owner();
        for (SceneObject* object : objects) {
            if (!object) continue;
            if (pair.trigger) {
                switch (phase) {
                    case Phase::enter:
                        Notify<TriggerListener>(*object, "OnTriggerEnter",
                                                [&](TriggerListener& l) { l.OnTriggerEnter(other); });
                        break;
                    case Phase::stay:
                        Notify<TriggerListener>(*object, "OnTriggerStay",
                                                [&](TriggerListener& l) { l.OnTriggerStay(other); });
                        break;
                    case Phase::exit:
                        Notify<TriggerListener>(*object, "OnTriggerExit",
                                                [&](TriggerListener& l) { l.OnTriggerExit(other); });
                        break;
                }
            } else {
                const bool exit = phase == Phase::exit;
                // At an exit the two no longer touch, so there is no point or normal to give.
                const Collision collision{own, other, exit ? glm::vec2(0, 0) : pair.point,
                                          exit ? glm::vec2(0, 0) : normal};
                switch (phase) {
                    case Phase::enter:
                        Notify<CollisionListener>(*object, "OnCollisionEnter",
                                                  [&](CollisionListener& l) { l.OnCollisionEnter(collision); });
                        break;
                    case Phase::stay:
                        Notify<CollisionListener>(*object, "OnCollisionStay",
                                                  [&](CollisionListener& l) { l.OnCollisionStay(collision); });
                        break;
                    case Phase::exit:
                        Notify<CollisionListener>(*object, "OnCollisionExit",
                                                  [&](CollisionListener& l) { l.OnCollisionExit(collision); });
                        break;
                }
            }
        }
    }

    /// Takes out the pairs of a collider that leaves, and tells both sides when asked to.
    void ForgetPairs(std::uint64_t serial, bool tell) {
        // The pairs are collected first and told after the erasing is done, because a listener may
        // change the list itself.
        std::vector<Pair> gone;
        std::erase_if(pairs, [&](const Pair& pair) {
            if (pair.a != serial && pair.b != serial) return false;
            gone.push_back(pair);
            return true;
        });
        if (tell)
            for (const Pair& pair : gone) Dispatch(Phase::exit, pair, pair.toldA, pair.toldB);
    }

    // Queries.
    struct FixtureCollector final : b2QueryCallback {
        std::vector<b2Fixture*> fixtures;
        bool ReportFixture(b2Fixture* fixture) override {
            // The boxes in Box2D's tree are larger than the shapes, so this gathers candidates and
            // an exact test has to follow.
            fixtures.push_back(fixture);
            return true;
        }
    };

    /// Whether a query's centre names a place: one that is not a number lies nowhere and meets nothing (the
    /// shape tests would let it through, and the tree's boxes by its other coordinate alone).
    static bool IsPlace(b2Vec2 centre) { return !std::isnan(centre.x) && !std::isnan(centre.y); }

    /// A circle query against a circle, with the same answer as the general tests below: nothing when the gap
    /// between them is not below b2TestOverlap's tolerance, else how far the other circle lies from the query's
    /// centre (0 inside it).
    static std::optional<float> CircleMeets(const b2CircleShape& query, const b2Transform& at, b2Vec2 centre,
                                            float radius) {
        // Without an offset the rotation does not matter, and the cheaper version below will do.
        if (query.m_p.x == 0 && query.m_p.y == 0) {
            const b2Vec2 apart = at.p - centre;
            return CentredCircleMeets(apart.x * apart.x + apart.y * apart.y, query.m_radius, radius);
        }
        const float gap = b2Distance(b2Mul(at, query.m_p), centre) - query.m_radius - radius;
        if (!(gap < 10.0f * b2_epsilon)) return std::nullopt;
        return std::max(0.0f, b2Distance(at.p, centre) - radius);
    }
    /// CircleMeets for a query centred where it stands (as every circle query is made), from the squared distance
    /// between the two centres: one root serves both the test and the distance.
    static std::optional<float> CentredCircleMeets(float squared, float queryRadius, float radius) {
        // With a query radius of 5, another of 1 and centres 5.5 apart, the squared distance is
        // 30.25 and the gap -0.5: the circles meet, and the answer is 4.5.
        const float apart = std::sqrt(squared);
        // Negated so that a distance that is not a number counts as no meeting.
        if (!(apart - queryRadius - radius < 10.0f * b2_epsilon)) return std::nullopt;
        return std::max(0.0f, apart - radius);
    }

    /// How far the fixture lies from the query's centre when it overlaps the query's shape; nothing when not.
    static std::optional<float> Meets(const b2Shape& shape, const b2Transform& transform, const b2Fixture& fixture) {
        const b2Transform& bodyTransform = fixture.GetBody()->GetTransform();
        if (shape.GetType() == b2Shape::e_circle && fixture.GetShape()->GetType() == b2Shape::e_circle) {
            // A unit's circle under a circle query: the same tests as below, without the general search.
            const auto& other = static_cast<const b2CircleShape&>(*fixture.GetShape());
            return CircleMeets(static_cast<const b2CircleShape&>(shape), transform, b2Mul(bodyTransform, other.m_p),
                               other.m_radius);
        }
        // The child index is 0 for both, since circles, polygons and edges consist of a single
        // child.
        if (!b2TestOverlap(&shape, 0, fixture.GetShape(), 0, transform, bodyTransform)) return std::nullopt;
        // The distance is measured from a circle of radius 0 at the query's centre, not from the
        // query's rim, so results can be ranked by how near the middle they are.
        b2CircleShape centre;
        centre.m_radius = 0;
        centre.m_p = transform.p;
        b2DistanceInput input;
        input.proxyA.Set(&centre, 0);
        input.proxyB.Set(fixture.GetShape(), 0);
        // The point already holds simulation coordinates and needs no transform.
        input.transformA.SetIdentity();
        input.transformB = bodyTransform;
        // Counts the other shape's radius in, which for a polygon or edge is its thin skin.
        input.useRadii = true;
        b2SimplexCache cache;
        // b2Distance reads the cache first; a count of 0 tells it to start afresh.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        return output.distance;
    }

    /// A found collider: its distance from the query's centre, its serial and what the caller calls it by.
    template <class Id>
    using Found = std::tuple<float, std::uint64_t, Id>;

    /// Nearest first, then the older first; a collider met by several of its shapes counts once, at its nearest.
    template <class Id>
    static void SortFound(std::vector<Found<Id>>& found, bool repeats) {
        const auto bySerial = [](const auto& x, const auto& y) {
            return std::tie(std::get<1>(x), std::get<0>(x)) < std::tie(std::get<1>(y), std::get<0>(y));
        };
        // Sorted by serial and then distance, the first entry of each serial is its nearest, and
        // that is the one unique keeps. From (4, serial 7), (2, serial 7) and (3, serial 5) remain
        // 3 for serial 5 and 2 for serial 7, which the last sort puts nearest first. Callers that
        // cannot have repeats spare themselves this.
        if (repeats) {
            std::sort(found.begin(), found.end(), bySerial);
            found.erase(std::unique(found.begin(), found.end(),
                                    [](const auto& x, const auto& y) { return std::get<1>(x) == std::get<1>(y); }),
                        found.end());
        }
        std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
            return std::tie(std::get<0>(x), std::get<1>(x)) < std::tie(std::get<0>(y), std::get<1>(y));
        });
    }

    // Answers in two stages: the tree gives the fixtures whose boxes meet the query's box, then
    // Meets tests each shape exactly. The results replace what the vector held.
    void Overlap(const b2Shape& shape, const b2Transform& transform, LayerMask mask,
                 std::vector<Collider*>& results) const {
        results.clear();
        b2AABB box;
        shape.ComputeAABB(&box, transform, 0);
        // Queries run every frame for many units: their lists keep their room from one query to the next.
        thread_local FixtureCollector collector;
        collector.fixtures.clear();
        world.QueryAABB(&collector, box);
        thread_local std::vector<Found<Collider*>> found;
        found.clear();
        for (b2Fixture* fixture : collector.fixtures) {
            const ColliderState* state = StateOf(fixture);
            // The cheap test on the layer comes before the exact one on the shape.
            if (!state || !LayerInMask(state->layer, mask)) continue;
            if (const auto distance = Meets(shape, transform, *fixture))
                found.emplace_back(*distance, state->serial, state->collider);
        }
        // A collider cut into triangles or made of several pieces can be found through more than
        // one fixture.
        SortFound(found, true);
        for (const auto& entry : found) results.push_back(std::get<2>(entry));
    }

    /// Whether the collider is a single circle, with its circle in the state as the world stands now. Bodies move
    /// and shapes change only where the version changes, so what was taken at this version still holds.
    bool OneCircle(ColliderState& state) const {
        if (state.shapeAt != version) {
            // Noted whatever the outcome, so that a collider that is not one circle is not
            // examined again at this version either.
            state.shapeAt = version;
            state.oneCircle = state.fixtures.size() == 1 && state.fixtures.front()->GetType() == b2Shape::e_circle;
            if (state.oneCircle) {
                const b2Fixture& fixture = *state.fixtures.front();
                const auto& circle = static_cast<const b2CircleShape&>(*fixture.GetShape());
                state.circleCentre = b2Mul(fixture.GetBody()->GetTransform(), circle.m_p);
                state.circleRadius = circle.m_radius;
            }
        }
        return state.oneCircle;
    }

    // Gathers what a ray meets, in no particular order; Cast does the sorting.
    struct RayCollector final : b2RayCastCallback {
        struct Hit {
            const ColliderState* state;
            b2Vec2 normal;
            float fraction;
        };
        LayerMask mask = kAllLayers;
        bool all = false;
        std::vector<Hit> hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override {
            const ColliderState* state = StateOf(fixture);
            // To Box2D, -1 means to go on as if this fixture were not there.
            if (!state || !LayerInMask(state->layer, mask)) return -1;
            hits.push_back({state, normal, fraction});
            // Returning 1 leaves the ray at its full length, and returning the fraction cuts it
            // there, so that farther shapes drop out early. With all false the list may still hold
            // several hits, the nearest among them.
            return all ? 1.0f : fraction;
        }
    };

    // Serves both ray queries: all gives each collider once, nearest first, otherwise at most the
    // nearest. Points and distances in the answer are in the scene's units.
    std::vector<RaycastHit> Cast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                                 bool all) const {
        std::vector<RaycastHit> hits;
        const float length = glm::length(direction);
        // Refuses a direction that is zero, infinite or not a number, and a distance that is
        // negative or not a number. A distance of 0 is allowed and finds the shapes around the
        // origin.
        if (!(length > 0) || !std::isfinite(length) || !(distance >= 0)) return hits;
        const glm::vec2 unit = direction / length;
        distance = std::min(distance, kLongestRay);
        std::vector<std::pair<std::uint64_t, RaycastHit>> found;

        // A ray that starts inside a shape meets it where it starts.
        const b2Vec2 start = ToPhys(origin);
        b2AABB box;
        // A tiny box picks the candidates; TestPoint then decides whether the shape really holds
        // the point.
        box.lowerBound = start - b2Vec2(b2_epsilon, b2_epsilon);
        box.upperBound = start + b2Vec2(b2_epsilon, b2_epsilon);
        FixtureCollector inside;
        world.QueryAABB(&inside, box);
        for (b2Fixture* fixture : inside.fixtures) {
            const ColliderState* state = StateOf(fixture);
            if (!state || !LayerInMask(state->layer, mask) || !fixture->TestPoint(start)) continue;
            // Such a hit has distance 0, and for want of a surface its normal points back along
            // the ray.
            found.push_back({state->serial, {state->collider, origin, -unit, 0}});
        }

        const b2Vec2 end = ToPhys(origin + unit * distance);
        // Box2D does not accept a ray without length.
        if ((end - start).LengthSquared() > 0) {
            RayCollector collector;
            collector.mask = mask;
            collector.all = all;
            world.RayCast(&collector, start, end);
            for (const auto& hit : collector.hits) {
                // The conversion keeps proportions along a line, so the fraction holds for the
                // scene's units as well: 0.25 of a distance of 20 is 5.
                const float along = hit.fraction * distance;
                glm::vec2 normal = FromPhysVector(hit.normal);
                if (glm::length(normal) > 0) normal = glm::normalize(normal);
                found.push_back({hit.state->serial, {hit.state->collider, origin + unit * along, normal, along}});
            }
        }
        auto byCollider = [](const auto& x, const auto& y) {
            return std::tie(x.first, x.second.distance) < std::tie(y.first, y.second.distance);
        };
        // By collider and then distance, so that the unique below keeps the nearest hit of each, a
        // start inside included.
        std::sort(found.begin(), found.end(), byCollider);
        found.erase(
            std::unique(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
            found.end());
        // Then by distance, with the older collider first where two are equally far.
        std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
            return std::tie(x.second.distance, x.first) < std::tie(y.second.distance, y.first);
        });
        for (const auto& entry : found) {
            hits.push_back(entry.second);
            if (!all) break;
        }
        return hits;
    }
};

// Impl merely stores the reference, so handing it out before the constructor has finished does no
// harm.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
PhysicsWorld::~PhysicsWorld() = default;

// Gravity is kept in the simulation's terms and converted on reading, so a frame that has turned
// since shows it turned.
glm::vec2 PhysicsWorld::Gravity() const { return impl_->FromPhysVector(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(glm::vec2 gravity) { impl_->world.SetGravity(impl_->ToPhysVector(gravity)); }

const CollisionMatrix& PhysicsWorld::Matrix() const { return impl_->matrix; }

void PhysicsWorld::SetMatrix(const CollisionMatrix& matrix) {
    // The matrix has to be in place before the refiltering. Queries do not look at it, so the
    // version stays.
    impl_->matrix = matrix;
    for (auto& state : impl_->colliders) impl_->Refilter(*state);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The spelled-out pair type copies the two numbers; minmax itself returns references that may
    // not outlive the statement.
    const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a.CreationIndex(), b.CreationIndex());
    auto& ignored = impl_->ignored;
    auto found = std::lower_bound(ignored.begin(), ignored.end(), key);
    const bool present = found != ignored.end() && *found == key;
    // Inserting at the place where the search ended keeps the list sorted. Asking twice for the
    // same thing changes nothing.
    if (ignore && !present) ignored.insert(found, key);
    if (!ignore && present) ignored.erase(found);
    // A collider without a state in this world has no contacts to reconsider, and the entry in the
    // list will count when it arrives.
    for (Collider* collider : {&a, &b})
        if (collider->state_ && collider->world_.get() == this) impl_->Refilter(*collider->state_);
}

bool PhysicsWorld::IsIgnoring(const Collider& a, const Collider& b) const {
    return impl_->IsIgnored(a.CreationIndex(), b.CreationIndex());
}

// One step: moved objects go in, Box2D simulates, the results go back to the objects, and then the
// listeners are told. They run after b2World::Step has returned, because Box2D does not allow
// bodies or fixtures to be made or destroyed during it.
void PhysicsWorld::Step(float seconds) {
    // Also refuses a time that is not a number. PreStep divides by the time, so 0 must not get
    // through.
    if (!(seconds > 0)) return;
    // From here the bodies move, so answers kept from before the step no longer count.
    impl_->Changed();
    impl_->PreStep(seconds);
    impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
    impl_->PostStep();
    // Bodies stand still from here to the next step: what queries see from the listeners on is a state of its own.
    impl_->Changed();
    impl_->UpdateContacts();
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, LayerMask mask) const {
    std::vector<Collider*> results;
    OverlapCircle(center, radius, mask, results);
    return results;
}

void PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, LayerMask mask,
                                 std::vector<Collider*>& results) const {
    results.clear();
    // Refuses a negative radius and one that is not a number. A radius of 0 asks about a single
    // point.
    if (!(radius >= 0)) return;
    b2CircleShape circle;
    circle.m_radius = radius * impl_->LengthScale();
    b2Transform transform(impl_->ToPhys(center), b2Rot(0));
    if (!Impl::IsPlace(transform.p)) return;
    impl_->Overlap(circle, transform, mask, results);
}

std::uint64_t PhysicsWorld::Version() const { return impl_->version; }

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec2 center, glm::vec2 size, float degrees, LayerMask mask) const {
    std::vector<Collider*> results;
    const float scale = impl_->LengthScale();
    // The sign of a size does not matter, and Box2D takes half sizes: (4, -2) at a scale of 1
    // becomes (2, 1).
    const glm::vec2 half = glm::abs(size) * 0.5f * scale;
    // A box without width or height is no polygon to Box2D, and here it finds nothing.
    if (!(half.x > 0) || !(half.y > 0)) return results;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2Transform transform(impl_->ToPhys(center), b2Rot(impl_->ToPhysAngle(degrees)));
    impl_->Overlap(box, transform, mask, results);
    return results;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                LayerMask mask) const {
    auto hits = impl_->Cast(origin, direction, distance, mask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                 LayerMask mask) const {
    return impl_->Cast(origin, direction, distance, mask, true);
}

// Counts the own bodies of colliders along with those of Rigidbodies.
std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

// Changes how coordinates are converted from now on. Gravity, velocities and shapes already in the
// simulation are not converted anew, so the frame belongs before them.
void PhysicsWorld::SetFrame(SceneObject& root, float unitsPerMetre) {
    impl_->Changed();
    impl_->frame = &root;
    impl_->framed = true;
    impl_->unitsPerMetre = unitsPerMetre;
}

// The Rigidbody that carries the collider right now; nullptr when it is not simulated or has a
// body of its own.
Rigidbody* PhysicsWorld::CarrierBody(const Collider& collider) {
    const ColliderState* state = collider.state_;
    return state && state->body ? state->body->rigidbody : nullptr;
}

// Makes the body of a Rigidbody and moves the colliders it carries onto it. The Rigidbody's world_
// must already be this world, since CarrierOf compares it.
void PhysicsWorld::AttachBody(Rigidbody& rigidbody) {
    impl_->Changed();
    if (rigidbody.state_) return;
    SceneObject& object = rigidbody.Owner();
    b2BodyDef def;
    def.type = B2Type(rigidbody.Type());
    def.position = impl_->ToPhys(object.Position());
    def.angle = impl_->ToPhysAngle(object.Rotation());
    def.linearVelocity = impl_->ToPhysVector(rigidbody.velocity_);
    def.angularVelocity = glm::radians(rigidbody.angularVelocity_);
    def.linearDamping = rigidbody.LinearDamping();
    def.angularDamping = rigidbody.AngularDamping();
    def.fixedRotation = rigidbody.FixedRotation();
    BodyState& state = impl_->NewBody(def, object, &rigidbody);
    // Has to come before the loop: CarrierOf goes by state_, and without it the colliders would be
    // rebuilt on their own bodies again.
    rigidbody.state_ = &state;
    impl_->ApplyMass(state);
    // Colliders below that were static until now ride on this body.
    for (Collider* collider : object.GetComponentsInChildren<Collider>()) {
        ColliderState* colliderState = collider->state_;
        if (!colliderState || collider->world_.get() != this) continue;
        // Colliders under a nearer Rigidbody belong to that one and are left alone.
        if (impl_->CarrierOf(*collider) != &rigidbody || colliderState->body == &state) continue;
        impl_->Unbuild(*colliderState);
        impl_->Build(*colliderState);
    }
}

// Removes the body of a Rigidbody. With reattach, its enabled colliders stay in the simulation on
// bodies of their own; without it they are left without shapes.
void PhysicsWorld::DetachBody(Rigidbody& rigidbody, bool reattach) {
    impl_->Changed();
    BodyState* state = rigidbody.state_;
    if (!state) return;
    // A copy, because Unbuild takes each collider out of the list that is being walked.
    const auto riders = state->colliders;
    for (ColliderState* rider : riders) impl_->Unbuild(*rider, false);
    impl_->DeleteBody(*state);
    // Cleared before the rebuilding, so that CarrierOf no longer finds this Rigidbody.
    rigidbody.state_ = nullptr;
    if (!reattach) return;
    for (ColliderState* rider : riders)
        if (rider->collider->ActiveAndEnabled()) impl_->Build(*rider);
}

void PhysicsWorld::RefreshBody(Rigidbody& rigidbody) {
    impl_->Changed();
    BodyState* state = rigidbody.state_;
    if (!state) return;
    b2Body& body = *state->body;
    const b2BodyType type = B2Type(rigidbody.Type());
    if (body.GetType() != type) {
        body.SetType(type);
        // ShouldCollide asks whether the body is static, so its answers may differ after a change
        // of type.
        for (ColliderState* collider : state->colliders) impl_->Refilter(*collider);
    }
    body.SetLinearDamping(rigidbody.LinearDamping());
    body.SetAngularDamping(rigidbody.AngularDamping());
    body.SetFixedRotation(rigidbody.FixedRotation());
    // Comes after SetType and SetFixedRotation, since both can make Box2D work the mass out again
    // from the shapes' density.
    impl_->ApplyMass(*state);
    body.SetAwake(true);
}

glm::vec2 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody) const {
    return rigidbody.state_ ? impl_->FromPhysVector(rigidbody.state_->body->GetLinearVelocity()) : glm::vec2(0, 0);
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody, glm::vec2 velocity) {
    if (!rigidbody.state_) return;
    rigidbody.state_->body->SetLinearVelocity(impl_->ToPhysVector(velocity));
    // Setting a velocity of zero does not wake a sleeping body.
    if (velocity != glm::vec2(0, 0)) rigidbody.state_->body->SetAwake(true);
}

float PhysicsWorld::BodyAngularVelocity(const Rigidbody& rigidbody) const {
    // Turning speed does not depend on lengths or on the frame's angle, so only the unit changes.
    return rigidbody.state_ ? glm::degrees(rigidbody.state_->body->GetAngularVelocity()) : 0.0f;
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rigidbody, float degreesPerSecond) {
    if (!rigidbody.state_) return;
    rigidbody.state_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
    if (degreesPerSecond != 0) rigidbody.state_->body->SetAwake(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& rigidbody, glm::vec2 force) {
    if (!rigidbody.state_) return;
    // Acts at the centre of mass, wakes the body and adds up with other forces until the next
    // step. At 100 units per metre a force of (300, 0) arrives as (3, 0).
    rigidbody.state_->body->ApplyForceToCenter(impl_->ToPhysVector(force), true);
}

void PhysicsWorld::MoveBody(Rigidbody& rigidbody, glm::vec2 position) {
    if (!rigidbody.state_) return;
    // A static body cannot be driven by a velocity: its object moves at once, and the next PreStep
    // carries the body after it. For the others the target waits for the step, and a later call
    // replaces it.
    if (rigidbody.Type() == BodyType::static_)
        rigidbody.Owner().SetPosition(position);
    else
        rigidbody.state_->moveTarget = position;
}

// Gives the collider a state and shapes; calling it again while attached builds nothing.
void PhysicsWorld::AttachCollider(Collider& collider) {
    impl_->Changed();
    if (collider.state_) return;
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->serial = collider.CreationIndex();
    // The index is the place that push_back is about to fill.
    state->index = impl_->colliders.size();
    collider.state_ = state.get();
    impl_->colliders.push_back(std::move(state));
    impl_->Build(*collider.state_);
}

// Takes the collider out for good, ending its touching pairs, with exits for those who heard the
// enter when sendExits is set.
void PhysicsWorld::DetachCollider(Collider& collider, bool sendExits) {
    impl_->Changed();
    ColliderState* state = collider.state_;
    if (!state) return;
    impl_->Unbuild(*state);
    collider.state_ = nullptr;
    // Copied because SwapRemove frees the state.
    const std::uint64_t serial = state->serial;
    SwapRemove(impl_->colliders, state);
    // Comes last, since it may run listeners; by then the collider is out of all lists.
    impl_->ForgetPairs(serial, sendExits);
}

// Replaces the shapes but leaves the touching pairs alone. They are matched by serial, so if the
// collider still touches the same neighbour after the next step, listeners hear a stay and not an
// exit and a new enter.
void PhysicsWorld::RebuildCollider(Collider& collider) {
    impl_->Changed();
    ColliderState* state = collider.state_;
    if (!state) return;
    impl_->Unbuild(*state);
    impl_->Build(*state);
}

// Joints are nothing that queries see, so the version stays as it is.
void PhysicsWorld::AttachJoint(HingeJoint& joint) {
    if (joint.state_) return;
    auto state = std::make_unique<JointState>();
    state->hinge = &joint;
    state->index = impl_->joints.size();
    joint.state_ = state.get();
    impl_->joints.push_back(std::move(state));
    impl_->TryMakeJoint(*joint.state_);
}

void PhysicsWorld::DetachJoint(HingeJoint& joint) {
    JointState* state = joint.state_;
    if (!state) return;
    // There may be no joint, when a body was missing all along or has been deleted since.
    if (state->joint) impl_->world.DestroyJoint(state->joint);
    joint.state_ = nullptr;
    SwapRemove(impl_->joints, state);
}

// Carries over motor and limits only; the anchor and the connected body are read when the joint is
// made.
void PhysicsWorld::RefreshJoint(HingeJoint& joint) {
    if (joint.state_) impl_->ApplyMotor(*joint.state_);
}

// In degrees from the pose in which the joint was made, and 0 while there is none.
float PhysicsWorld::JointAngle(const HingeJoint& joint) const {
    return joint.state_ && joint.state_->joint ? glm::degrees(joint.state_->joint->GetJointAngle()) : 0.0f;
}

float PhysicsWorld::JointSpeed(const HingeJoint& joint) const {
    return joint.state_ && joint.state_->joint ? glm::degrees(joint.state_->joint->GetJointSpeed()) : 0.0f;
}

// Chosen sets of colliders.

namespace {

/// The side of a chosen set's cell, in the scene's units: well over a unit's circle, well under a sight circle.
constexpr float kSetCell = 8;

// Packs a cell into one number whose order runs row by row and, within a row, by x. The offset of
// 2^31 makes negative coordinates sort before positive ones: in row 0, x = -1 has the low half
// 0x7FFFFFFF, just below 0x80000000 for x = 0. Both coordinates have to fit in 32 bits, which
// InCells ensures.
std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(y + (std::int64_t{1} << 31)) << 32) |
           static_cast<std::uint32_t>(x + (std::int64_t{1} << 31));
}

/// Whether a coordinate in cells is small enough to be a cell's: farther points are searched as the wide ones.
bool InCells(float cells) { return std::abs(cells) < 1e9f; }

}  // namespace

// Versions are unique across worlds, so a new world at the address of an old one is not mistaken
// for it.
bool ColliderSet::Holds(const PhysicsWorld& world, std::uint64_t key) const {
    return world_ == &world && version_ == world.Version() && key_ == key;
}

// Takes the snapshot anew unless it still holds, and says whether it did. Callers refer to members
// by their index, which is good until the next refresh that returns true. Any tags given before
// are lost then.
bool ColliderSet::Refresh(const PhysicsWorld& world, std::uint64_t key, const Chooser& choose) {
    if (Holds(world, key)) return false;
    world_ = &world;
    version_ = world.Version();
    key_ = key;
    members_.clear();
    placed_.clear();
    cells_.clear();
    wide_.clear();
    placedReach_ = 0;
    reachKnown_ = false;
    const PhysicsWorld::Impl& impl = *world.impl_;
    // Cells are measured in the simulation's lengths, as the centres are.
    cell_ = kSetCell * impl.LengthScale();
    std::uint32_t slot = 0;
    for (const auto& state : impl.colliders) {
        if (state->fixtures.empty()) continue;
        // Numbers the colliders that have shapes, chosen or not, so the same collider has the same
        // slot in all sets taken at this version.
        const std::uint32_t at = slot++;
        if (!choose(*state->collider, at)) continue;
        Entry member{state->collider, state.get(), state->serial, at, state->layer};
        if (impl.OneCircle(*state)) {
            member.oneCircle = true;
            member.centreX = state->circleCentre.x;
            member.centreY = state->circleCentre.y;
            member.radius = state->circleRadius;
        }
        const auto index = static_cast<std::uint32_t>(members_.size());
        members_.push_back(member);
        const float x = std::floor(member.centreX / cell_), y = std::floor(member.centreY / cell_);
        // Only a single circle no wider in radius than a cell goes into the grid. The widest
        // radius there widens each search, so one huge circle would make all of them visit many
        // cells. The rest is tried one by one.
        if (member.oneCircle && member.radius <= cell_ && InCells(x) && InCells(y)) {
            placed_.push_back({CellKey(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)), member.centreX,
                               member.centreY, member.radius, index, member.layer, kEveryTag});
            placedReach_ = std::max(placedReach_, member.radius);
            // The nearest-first search bounds where the objects stand by where they stood when it last looked.
            move_watch::Watch(state->collider->Owner());
        } else {
            wide_.push_back(index);
        }
    }
    // Brings the members of a cell side by side, which the ranges below depend on.
    std::sort(placed_.begin(), placed_.end());
    for (std::size_t at = 0; at < placed_.size(); ++at) {
        // Each cell is a range of placed_ with its end left out: members in cells K, K, M give K
        // from 0 to 2 and M from 2 to 3.
        if (cells_.empty() || cells_.back().key != placed_[at].cell)
            cells_.push_back({placed_[at].cell, static_cast<std::uint32_t>(at), 0, 0, kEveryTag});
        cells_.back().end = static_cast<std::uint32_t>(at + 1);
    }
    return true;
}

// Works out for each cell how far its objects stand at most from the centres of their circles, in
// the scene's units. A collider may be offset from its object, and the nearest-first search
// reckons with where objects stand. Scaling alone leads back to the scene here, so it applies to a
// world without a frame.
void ColliderSet::KnowReach(float unitsPerMetre) const {
    const std::uint64_t moves = move_watch::Moves();
    // As long as nothing watched has moved, the last answer holds.
    if (reachKnown_ && reachMoves_ == moves) return;
    for (const Cell& cell : cells_) {
        float reach = 0;
        for (std::uint32_t at = cell.begin; at < cell.end; ++at) {
            const Placed& placed = placed_[at];
            const glm::vec2 centre = glm::vec2(placed.centreX, placed.centreY) * unitsPerMetre;
            const float off = glm::distance(members_[placed.index].collider->Owner().Position(), centre);
            // A distance that is not finite makes the reach infinite, and such a cell is not left
            // out by distance.
            reach = std::isfinite(off) ? std::max(reach, off) : std::numeric_limits<float>::infinity();
        }
        cell.reach = reach;
    }
    // Reading positions moves nothing: the count is the one that they were read at.
    reachMoves_ = moves;
    reachKnown_ = true;
}

void ColliderSet::Tag(MemberCall<std::uint64_t(std::size_t index)> tagOf) const {
    for (const Cell& cell : cells_) {
        // A cell's tags are those of its members together: tags 1 and 4 give 5, so a search for 2
        // can pass the whole cell by. Members outside the grid get none.
        cell.tags = 0;
        for (std::uint32_t at = cell.begin; at < cell.end; ++at) {
            placed_[at].tags = tagOf(placed_[at].index);
            cell.tags |= placed_[at].tags;
        }
    }
}

// Finds the members that a circle meets and tells each of them once, with the distance in the
// simulation's lengths. The wide ones are tried singly, the placed ones through the grid. When
// nearest is set, met returns a limit in the scene's units, and cells whose objects all stand
// farther are left out. Tags just spare work: wide members and the plain walks are told without
// regard to them.
template <bool nearest, class Met>
void ColliderSet::Search(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask, const Met& met,
                         std::uint64_t tags) const {
    // The entries point at states that may be gone once the version has changed, so a set that is
    // out of date finds nothing.
    if (&world != world_ || world.Version() != version_ || !(radius >= 0)) return;
    const PhysicsWorld::Impl& impl = *world.impl_;
    b2CircleShape circle;
    circle.m_radius = radius * impl.LengthScale();
    const b2Transform transform(impl.ToPhys(center), b2Rot(0));
    if (!PhysicsWorld::Impl::IsPlace(transform.p)) return;
    // What met last returned: a nearest-first search leaves out the cells whose objects all stand farther.
    float limit = std::numeric_limits<float>::infinity();
    const auto tell = [&](std::uint32_t index, float distance) {
        if constexpr (nearest)
            limit = met(index, distance);
        else
            met(index, distance);
    };
    const auto considerPlaced = [&](const Placed& placed) {
        if (!LayerInMask(placed.layer, mask)) return;
        // Most members lie well outside the circle: their squared distance tells, with room to spare beyond the
        // tolerance of the test that follows, so that nothing that the test would find is left out.
        const float dx = transform.p.x - placed.centreX, dy = transform.p.y - placed.centreY;
        const float squared = dx * dx + dy * dy;
        const float touching = circle.m_radius + placed.radius;
        // With radii adding up to 6 the bound is 6.007, and what lies beyond it needs no root.
        const float reach = touching * 1.001f + 1e-3f;
        if (squared > reach * reach) return;
        // For the same 6, squared distances below 35.964 are certain; only the narrow band between
        // the two bounds goes to the exact test.
        if (squared < touching * touching * 0.999f) {
            // Well inside: the circle meets it whatever the rounding.
            tell(placed.index, std::max(0.0f, std::sqrt(squared) - placed.radius));
            return;
        }
        if (const auto distance = PhysicsWorld::Impl::CentredCircleMeets(squared, circle.m_radius, placed.radius))
            tell(placed.index, *distance);
    };
    const auto considerWide = [&](std::uint32_t index) {
        const Entry& member = members_[index];
        if (!LayerInMask(member.layer, mask)) return;
        if (member.oneCircle) {
            if (const auto distance = PhysicsWorld::Impl::CircleMeets(
                    circle, transform, b2Vec2(member.centreX, member.centreY), member.radius))
                tell(index, *distance);
            return;
        }
        // A member of several shapes is met once, by its nearest.
        std::optional<float> nearestShape;
        for (const b2Fixture* fixture : member.state->fixtures)
            if (const auto distance = PhysicsWorld::Impl::Meets(circle, transform, *fixture))
                nearestShape = nearestShape ? std::min(*nearestShape, *distance) : *distance;
        if (nearestShape) tell(index, *nearestShape);
    };
    // These come first and in no order of distance; in a nearest-first search they may already
    // lower the limit.
    for (std::uint32_t index : wide_) considerWide(index);
    // The placed members that can meet the circle have their centres within its radius and the widest of theirs.
    const float reach = (circle.m_radius + placedReach_) * 1.001f + 1e-3f;
    const float lowerX = std::floor((transform.p.x - reach) / cell_),
                upperX = std::floor((transform.p.x + reach) / cell_);
    const float lowerY = std::floor((transform.p.y - reach) / cell_),
                upperY = std::floor((transform.p.y + reach) / cell_);
    // Goes through all placed members when a bound is too large for a cell number, or when there
    // would be more rows to look up than members: a circle across 41 rows with 3 members placed is
    // quicker done this way.
    if (!InCells(lowerX) || !InCells(upperX) || !InCells(lowerY) || !InCells(upperY) ||
        upperY - lowerY > static_cast<float>(placed_.size())) {
        for (const Placed& placed : placed_) considerPlaced(placed);
        return;
    }
    const auto fromX = static_cast<std::int64_t>(lowerX), toX = static_cast<std::int64_t>(upperX);
    // The cells of a row lie together in the sorted list, so two binary searches give those
    // between the left and the right bound; the range may be empty.
    const auto cellsOfRow = [&](std::int64_t y) {
        const auto first = std::lower_bound(cells_.begin(), cells_.end(), CellKey(fromX, y),
                                            [](const Cell& cell, std::uint64_t key) { return cell.key < key; });
        const auto last = std::upper_bound(first, cells_.end(), CellKey(toX, y),
                                           [](std::uint64_t key, const Cell& cell) { return key < cell.key; });
        return std::pair(first, last);
    };
    // Without the scene's own frame the simulation's lengths are the scene's, scaled: the nearest-first order.
    if (!nearest || impl.Frame()) {
        // Row by row, lower y first. The limit is not consulted on this walk.
        for (auto y = static_cast<std::int64_t>(lowerY); y <= static_cast<std::int64_t>(upperY); ++y) {
            const auto [first, last] = cellsOfRow(y);
            for (auto cell = first; cell != last; ++cell)
                for (std::uint32_t at = cell->begin; at < cell->end; ++at) considerPlaced(placed_[at]);
        }
        return;
    }
    const float unitsPerMetre = impl.unitsPerMetre;
    KnowReach(unitsPerMetre);
    // Each cell with the least distance from the centre that its objects can stand at, less room for rounding.
    thread_local std::vector<std::pair<float, std::uint32_t>> order;
    // The list is shared by the searches of a thread, so met must not start another nearest-first
    // one while this is under way.
    order.clear();
    // Rounding grows with the coordinates, and so does the allowance: at (1000, 2000) it is 0.001
    // + 0.03 = 0.031.
    const float slack = 1e-3f + 1e-5f * (std::abs(center.x) + std::abs(center.y));
    for (auto y = static_cast<std::int64_t>(lowerY); y <= static_cast<std::int64_t>(upperY); ++y) {
        const auto [first, last] = cellsOfRow(y);
        for (auto cell = first; cell != last; ++cell) {
            if (!(cell->tags & tags)) continue;  // nobody sought
            // Undoes CellKey: the low half less the offset is x again.
            const auto x = static_cast<std::int64_t>(static_cast<std::uint32_t>(cell->key)) - (std::int64_t{1} << 31);
            const float left = static_cast<float>(x) * cell_, bottom = static_cast<float>(y) * cell_;
            // How far the centre lies outside the cell along x, and 0 between its sides. For a
            // cell from 8 to 16 and a centre at 5 it is the largest of 3, -11 and 0.
            const float outX = std::max({left - transform.p.x, transform.p.x - (left + cell_), 0.0f});
            const float outY = std::max({bottom - transform.p.y, transform.p.y - (bottom + cell_), 0.0f});
            // An object can stand nearer than its cell by at most the reach: with the cell 10
            // away, a reach of 0.5 and a slack of 0.01 the least is 9.49. It may fall below 0,
            // which sorts the cell to the front.
            const float least = std::sqrt(outX * outX + outY * outY) * unitsPerMetre - cell->reach - slack;
            order.emplace_back(least, static_cast<std::uint32_t>(cell - cells_.begin()));
        }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [least, index] : order) {
        // The cells come in rising order, so the first one beyond the limit ends the search. The
        // limit is read anew each time, as met may have lowered it. Within a cell the members come
        // in no order of distance.
        if (least > limit) break;
        const Cell& cell = cells_[index];
        for (std::uint32_t at = cell.begin; at < cell.end; ++at)
            if (placed_[at].tags & tags) considerPlaced(placed_[at]);
    }
}

// Gives the indices of the members met, nearest first and then the older first.
void ColliderSet::OverlapCircle(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask,
                                std::vector<std::size_t>& results, const std::function<bool(std::size_t)>& keep) const {
    results.clear();
    thread_local std::vector<PhysicsWorld::Impl::Found<std::size_t>> found;
    found.clear();
    Search<false>(world, center, radius, mask, [&](std::uint32_t index, float distance) {
        // An empty keep lets all through. It runs in the middle of the search while found is being
        // filled, so it must not call this method itself.
        if (!keep || keep(index)) found.emplace_back(distance, members_[index].serial, index);
    });
    // The search tells each member once, so there are no repeats to remove.
    PhysicsWorld::Impl::SortFound(found, false);
    for (const auto& entry : found) results.push_back(std::get<2>(entry));
}

void ColliderSet::ForEachMet(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask,
                             MemberCall<void(std::size_t index, float distance)> met) const {
    // Members come in the order of the walk, not by distance, and nothing is collected or sorted.
    Search<false>(world, center, radius, mask, met);
}

void ColliderSet::ForEachMetNearest(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask,
                                    MemberCall<float(std::size_t index, float distance)> met,
                                    std::uint64_t tags) const {
    // The order is by cell, so met may still hear of a nearer member after a farther one; it has
    // to keep the best itself and return the limit that follows from it.
    Search<true>(world, center, radius, mask, met, tags);
}

}  // namespace engine
