/*
 * Takes elements from a component pool and gives them back, checking reuse, capacity, injection
 * and clean-up. The fixture listens to the pool's four events and writes one letter for each, so a
 * test can compare the whole course of events with a short string. The same tests run for both
 * kinds of pool storage, while a separate one builds elements from a template instead of a factory
 * function.
 */
#include "core/pools/object_pool.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing_support::EngineTest;

// Stands for a service; its address shows which container an element was injected from.
struct Ammunition {
    int rounds = 30;
};

class Bullet final : public engine::Component {
public:
    Ammunition* injected = nullptr;

protected:
    // Tries rather than demands, since most of the tests bind no Ammunition and must still get
    // their bullets.
    void Inject(engine::Container& context) override { injected = context.TryResolve<Ammunition>(); }
};

class BulletPool final : public ObjectPool<Bullet> {};

class ObjectPoolTest : public EngineTest, public ::testing::WithParamInterface<PoolType> {
protected:
    ObjectPoolTest() : pool(scene_->CreateObject("Bullets").AddComponent<BulletPool>()) {
        pool.OnCreateElement.Add(this, &ObjectPoolTest::Note<'c'>);
        pool.OnTakeElement.Add(this, &ObjectPoolTest::Note<'t'>);
        pool.OnReturnElement.Add(this, &ObjectPoolTest::Note<'r'>);
        pool.OnDestroyElement.Add(this, &ObjectPoolTest::Note<'d'>);
    }

    // The storage kind comes from the test parameter, so each test must set up its pool here to
    // cover both kinds.
    void Initialize(int capacity, engine::Container& container) {
        PoolSettings settings(capacity, 4);
        settings.type = GetParam();
        pool.Initialize(
            settings, [this](engine::SceneObject& parent) -> Bullet& { return Make(parent); }, container);
    }
    // Counts the bullets really built, which a reused one does not raise.
    Bullet& Make(engine::SceneObject& parent) {
        ++made;
        return parent.CreateChild("Bullet" + std::to_string(made)).AddComponent<Bullet>();
    }

    // The event passes just the element, so the letter is fixed at compile time, giving one
    // handler for each event.
    template <char step>
    void Note(Bullet*) {
        steps += step;
    }

    BulletPool& pool;
    int made = 0;
    std::string steps;
};

TEST_P(ObjectPoolTest, KeepsAtMostCapacityIdleElementsAndReusesTheLastReturned) {
    Initialize(2, scene_->Context());
    Bullet& a = pool.Pool()->Get();
    EXPECT_EQ(&a.Owner().Parent()->Child(0), &a.Owner());
    EXPECT_TRUE(a.Owner().ActiveSelf());
    Bullet& b = pool.Pool()->Get();
    Bullet& c = pool.Pool()->Get();
    // Each Get found the pool empty, so each built an element (c) and then handed it out (t).
    EXPECT_EQ(steps, "ctctct");
    EXPECT_EQ(pool.UsedElements(), 3);

    // Holds the third bullet weakly, since a plain pointer could not be tested once the object is
    // gone.
    const engine::Ref<Bullet> third(c);
    pool.ReturnObjectToPool(&a);
    pool.ReturnObjectToPool(&b);
    pool.ReturnObjectToPool(&c);  // beyond the capacity: destroyed
    // The third return is still announced (r) before the element is destroyed (d), because two
    // idle ones already fill the capacity.
    EXPECT_EQ(steps, "ctctctrrrd");
    EXPECT_EQ(pool.UsedElements(), 0);
    EXPECT_EQ(pool.Pool()->CountInactive(), 2u);
    EXPECT_FALSE(a.Owner().ActiveSelf());
    Frame();
    EXPECT_FALSE(third);

    // Last in, first out: b was returned after a, so it comes back first, and the count of built
    // bullets stays at 3.
    EXPECT_EQ(&pool.Pool()->Get(), &b);
    EXPECT_EQ(&pool.Pool()->Get(), &a);
    EXPECT_EQ(made, 3);
}

TEST_P(ObjectPoolTest, ReturnIgnoresElementsThatAreGoneAndGetPassesOverThem) {
    Initialize(5, scene_->Context());
    Bullet& a = pool.Pool()->Get();
    pool.ReturnObjectToPool(nullptr);
    a.Owner().Destroy();
    // The object is marked as destroyed but not yet freed, as no frame has run. The return is
    // ignored, so no r is noted and the element still counts as used.
    pool.ReturnObjectToPool(&a);
    EXPECT_EQ(steps, "ct");
    EXPECT_EQ(pool.UsedElements(), 1);

    Bullet& b = pool.Pool()->Get();
    pool.ReturnObjectToPool(&b);
    b.Owner().Destroy();  // destroyed while idle
    Frame();
    // The idle b is gone, so a third bullet is built after a and b.
    pool.Pool()->Get();
    EXPECT_EQ(made, 3);
}

TEST_P(ObjectPoolTest, ElementsAreInjectedFromTheGivenContainerAndOnlyTheFirstInitializeSetsUp) {
    Ammunition ammunition;
    // A child of the scene's container, so the binding is added without changing the scene's own.
    engine::Container services(&scene_->Context());
    services.Bind(ammunition);
    Initialize(1, services);
    // The empty factory and the capacity of 9 are ignored; had they been taken over, the Get below
    // would have nothing to build with.
    pool.Initialize(PoolSettings(9, 9), BulletPool::Factory(), services);  // only the container changes
    EXPECT_EQ(pool.Settings().capacity, 1);
    EXPECT_EQ(pool.Pool()->Get().injected, &ammunition);
}

TEST_P(ObjectPoolTest, DestroyingThePoolDestroysItsIdleElements) {
    Initialize(5, scene_->Context());
    Bullet& a = pool.Pool()->Get();
    Bullet& b = pool.Pool()->Get();
    pool.ReturnObjectToPool(&a);
    pool.ReturnObjectToPool(&b);
    // Forgets the takes and returns, leaving the two destructions to be noted.
    steps.clear();
    pool.Destroy();
    Frame();
    EXPECT_EQ(steps, "dd");
}

TEST_F(EngineTest, APoolBuildsItsElementsFromItsTemplate) {
    testing_support::ContentFolder content;
    engine::AssetStore store(content.Root());
    engine::ComponentRegistry registry;
    registry.Register<Bullet>("Bullet");
    // The project context keeps references to these two locals, so it must be cleared before the
    // test ends.
    engine_.ProjectContext().Bind(store);
    engine_.ProjectContext().Bind(registry);

    auto& pool = scene_->CreateObject("Bullets").AddComponent<BulletPool>();
    pool.Initialize(PoolSettings(2, 2),
                    std::make_shared<const engine::Template>(engine::Template{
                        "templates/bullet.json", nlohmann::json::parse(R"({"components": [{"type": "Bullet"}]})")}),
                    scene_->Context());
    Bullet& bullet = pool.Pool()->Get();
    EXPECT_EQ(bullet.Owner().Parent(), &pool.Owner());

    auto& empty = scene_->CreateObject("Empty").AddComponent<BulletPool>();
    empty.Initialize(PoolSettings(2, 2),
                     std::make_shared<const engine::Template>(
                         engine::Template{"templates/empty.json", nlohmann::json::parse(R"({"components": []})")}),
                     scene_->Context());
    // A template without the pool's component type cannot give an element; the failed Get must not
    // count as one in use.
    EXPECT_THROW(empty.Pool()->Get(), engine::ContentError);
    EXPECT_EQ(empty.UsedElements(), 0);
    engine_.ProjectContext().Clear();
}

// Without this the four parameterised tests above would have no values to run with.
INSTANTIATE_TEST_SUITE_P(BothKinds, ObjectPoolTest, ::testing::Values(PoolType::Object, PoolType::Linked));

}  // namespace
}  // namespace greyfen
