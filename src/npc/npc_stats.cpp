/*
 * Builds and keeps an NPC's figures: a shared level attribute, formulas for sight, regeneration
 * and speed that hang on it, and a health need that follows a maximum of its own. Init or InitBoss
 * lays the base; Start builds a block that has none, rebuilds it when in a room and then adds the
 * attributes, skills, armours and other needs. Formulas hold the level object they were built on,
 * so the order of building them and replacing the level decides which one they follow. Day and
 * night events rescale the sight of bots.
 */
#include "npc/npc_stats.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "engine/net/room_service.h"
#include "engine/render/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "model/items/weapon.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/entity_enemy_observe.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "ui/labels/level_text.h"

namespace greyfen {
namespace {

using StatsSystem::Attribute;
using StatsSystem::FormulaStat;
using StatsSystem::LimitedStat;
using StatsSystem::ModifiableStat;
using StatsSystem::Requirement;

bool InRoom() { return engine::RoomService::Joined() != nullptr; }

/// An unnamed formula of one attribute, taking its result at once.
std::unique_ptr<FormulaStat> Times(Attribute& attribute, float factor) {
    Attribute* source = &attribute;
    return std::make_unique<FormulaStat>([source, factor] { return source->Value() * factor; },
                                         std::initializer_list<Attribute*>{source});
}

}  // namespace

NPCStats::NPCStats() = default;

// The needs go before the maxima they follow.
NPCStats::~NPCStats() {
    health_.reset();
    hunger.reset();
    thirst.reset();
    stamina.reset();
}

void NPCStats::Describe(engine::Schema<NPCStats>& schema) {
    schema.Optional("IsRandomLevel", &NPCStats::IsRandomLevel);
    schema.Optional("Rarity", &NPCStats::Rarity);
    schema.Optional("speed", &NPCStats::speed);
    schema.Optional("range", &NPCStats::range);
    schema.Optional("level", &NPCStats::level);
    schema.Optional("RegenValue", &NPCStats::RegenValue);
    schema.Optional("AttackDistance", &NPCStats::AttackDistance);
    schema.Optional("Damage", &NPCStats::Damage);
    schema.Optional("ShotsInAttack", &NPCStats::ShotsInAttack);
    schema.Optional("health", &NPCStats::health);
    schema.Optional("levelText", &NPCStats::levelText);
}

NPCStats::Kind NPCStats::KindOfBody() const {
    if (Owner().GetComponent<Beast>()) return Kind::beast;
    if (Owner().GetComponent<ZombieNPC>()) return Kind::zombie;
    return Kind::other;
}

// The level attribute must exist already, since its value is read here without a test. At level 5
// with the default range of 20, the formulas give a sight of 25, a regeneration of 5 and a speed
// of 10.
void NPCStats::BuildDerived() {
    // Each formula keeps the level it was built on alive: a later replacement of the level leaves them be.
    std::shared_ptr<Attribute> built = Level();
    Attribute* levelStat = built.get();
    seeDistance_ = std::make_unique<FormulaStat>(
        "Vision", range, [built, this] { return built->Value() + range; },
        std::initializer_list<Attribute*>{levelStat});
    regeneration_ = std::make_unique<FormulaStat>(
        "Regeneration", levelStat->Value(), [built] { return built->Value(); },
        std::initializer_list<Attribute*>{levelStat});
    moveSpeed_ = std::make_unique<FormulaStat>(
        "Speed", speed, [built] { return 2 * built->Value(); }, std::initializer_list<Attribute*>{levelStat});
}

// From the field, the maximum reads health when the formula runs, so a figure that a factory
// writes later can still count; otherwise the constant is frozen into it. Clearing healthGiven_
// marks the need as the block's own, which lets RebuildOnline replace it.
void NPCStats::BuildHealth(bool fromField, float constant) {
    std::shared_ptr<Attribute> built = Level();
    auto formula = fromField ? FormulaStat::Formula([built, this] { return health; })
                             : FormulaStat::Formula([built, constant] { return constant; });
    auto maximum = std::make_unique<FormulaStat>(std::move(formula), std::initializer_list<Attribute*>{built.get()});
    auto need = std::make_unique<Requirement>("Health", engine::Color{1, 0, 0, 1}, *maximum, nullptr);
    healthGiven_ = false;
    ReplaceHealth(std::move(maximum), std::move(need));
}

// Starts a fresh attribute from the level field and drops changes made to the old one.
// EnemyFactory::WriteLevel copies the drawn level into that field, so a rebuild gives the same
// number again.
void NPCStats::ReplaceLevel() { SetLevel(std::make_shared<Attribute>("Level", level)); }

void NPCStats::ShowLevel(int shown) {
    engine::UiText* label = levelText.Get();
    if (!label) return;
    label->SetText(RarityLevelText(shown, Rarity));
}

// A rolled level is stored in the field, so a second Init keeps it instead of rolling anew. The
// attribute has to be set before BuildDerived and BuildHealth, which take hold of it.
void NPCStats::Init(std::string name) {
    if (level == 0) level = Dice::Rnd(1, 15);
    SetLevel(std::make_shared<Attribute>("Level", level));
    name_ = std::move(name);
    BuildDerived();
    const Kind kind = KindOfBody();
    BuildHealth(kind != Kind::other);
    // The formulas above stay on the first attribute; what reads Level() from here on gets a new
    // one with the same starting value.
    if ((kind == Kind::beast && level != 1) || kind == Kind::zombie) ReplaceLevel();
    if (!physArmor) physArmor = std::make_unique<ModifiableStat>("PhysArmor", 0.0f);
    ShowLevel(TruncateToInt(Level()->Value()));
}

// Sets no level itself: the block's level attribute must be there before the call, as BuildDerived
// reads it. The health is a frozen constant, so later writes to the health field do not move it.
void NPCStats::InitBoss(std::string name, int, int bossHealth, int damage) {
    name_ = std::move(name);
    BuildDerived();
    BuildHealth(false, static_cast<float>(bossHealth));
    Damage = static_cast<float>(damage);
    if (!physArmor) physArmor = std::make_unique<ModifiableStat>("PhysArmor", 0.0f);
    ShowLevel(TruncateToInt(Level()->Value()));
}

void NPCStats::Start() {
    entityEnemyObserve = Owner().GetComponent<EntityEnemyObserve>();
    // A scene-placed NPC offline has nobody to build its block: it builds itself, under the name it has.
    if (!IsBuilt()) Init(name_.empty() ? std::string("Enemy") : name_);
    if (InRoom()) RebuildOnline();
    InitializeStats();
}

void NPCStats::RebuildOnline() {
    BuildDerived();
    // A health need given from outside (the training dummy's own) stays.
    const bool rebuildsHealth = !healthGiven_;
    // The sight, regeneration and speed were just built on the level from before this switch. A
    // beast's health is built on that level too, while a zombie's comes after ReplaceLevel and
    // holds the new attribute.
    switch (KindOfBody()) {
        case Kind::beast:
            if (rebuildsHealth) BuildHealth(true);
            if (level != 1) ReplaceLevel();
            break;
        case Kind::zombie:
            ReplaceLevel();
            if (rebuildsHealth) BuildHealth(true);
            ShowLevel(TruncateToInt(Level()->Value()));
            break;
        case Kind::other:
            if (rebuildsHealth) BuildHealth(false);
            break;
    }
}

// With the attributes at 10, the maxima come to 150 for weight and 200 each for hunger, stamina
// and thirst, and stealth to (10 + 10) * 2 = 40.
void NPCStats::InitializeStats() {
    vitality = std::make_unique<Attribute>("Vitality", 10);
    agility = std::make_unique<Attribute>("Agility", 10);
    strength = std::make_unique<Attribute>("Strength", 10);
    intelligence = std::make_unique<Attribute>("Intelligence", 10);
    luck = std::make_unique<Attribute>("Luck", 10);
    perception = std::make_unique<Attribute>("Perception", 10);

    weightMax_ = Times(*strength, 15);
    weight = std::make_unique<LimitedStat>("Weight", *weightMax_);
    weight->SetValue(strength->Value() * 15);

    pistol = std::make_unique<LimitedStat>("Pistol");
    automatic = std::make_unique<LimitedStat>("Auto");
    shotgun = std::make_unique<LimitedStat>("Shotgun");
    sniperRifle = std::make_unique<LimitedStat>("SniperRifle");
    melee = std::make_unique<LimitedStat>("Melee");
    explosion = std::make_unique<LimitedStat>("Explosive");
    medicine = std::make_unique<LimitedStat>("Medicine");
    craft = std::make_unique<LimitedStat>("Craft");
    trade = std::make_unique<LimitedStat>("Trade");

    // The physical armour may already carry what the outfit gave it.
    if (!physArmor) physArmor = std::make_unique<ModifiableStat>("PhysArmor", 0.0f);
    chemicalArmor = std::make_unique<ModifiableStat>("ChemArmor", 0.0f);
    radArmor = std::make_unique<ModifiableStat>("RadArmor", 0.0f);
    psiArmor = std::make_unique<ModifiableStat>("PsyArmor", 0.0f);
    electricArmor = std::make_unique<ModifiableStat>("ElectricArmor", 0.0f);
    frostArmor = std::make_unique<ModifiableStat>("FrostArmor", 0.0f);
    vortexArmor = std::make_unique<ModifiableStat>("GravArmor", 0.0f);

    // On a second run the old needs still refer to the old maxima, so they go before those are
    // replaced.
    hunger.reset();
    thirst.reset();
    stamina.reset();
    hungerMax_ = Times(*vitality, 20);
    staminaMax_ = Times(*agility, 20);
    thirstMax_ = Times(*vitality, 20);
    hunger = std::make_unique<Requirement>("Hunger", engine::Color{1, 0, 1, 1}, *hungerMax_, nullptr);
    stamina =
        std::make_unique<Requirement>("Stamina", engine::Color{1, 235.0f / 255, 4.0f / 255, 1}, *staminaMax_, nullptr);
    thirst = std::make_unique<Requirement>("Thirst", engine::Color{0, 0, 1, 1}, *thirstMax_, nullptr);

    Attribute* agile = agility.get();
    Attribute* lucky = luck.get();
    stealth = std::make_unique<FormulaStat>(
        "Stealth", 0.0f, [agile, lucky] { return (agile->Value() + lucky->Value()) * 2; },
        std::initializer_list<Attribute*>{lucky, agile});
}

// A value of 10 makes the range 12 and, at level 5, the sight 17. A missing weapon counts as not
// melee; without a level the two fields are set and the sight is left as it is.
void NPCStats::SetAttackDistance(float value, const Weapon* weapon) {
    AttackDistance = value;
    range = value + 2;
    if (weapon && weapon->WeaponType == ::greyfen::WeaponType::Melee) return;
    std::shared_ptr<Attribute> built = Level();
    if (!built) return;
    seeDistance_ = std::make_unique<FormulaStat>(
        "Vision", value + 2, [built, this] { return built->Value() + range; },
        std::initializer_list<Attribute*>{built.get()});
}

// The flag keeps RebuildOnline from building its own health over this one; EnemyFactory gives its
// zone bots their health this way.
void NPCStats::SetHealth(std::unique_ptr<FormulaStat> maximum, std::unique_ptr<Requirement> need) {
    healthGiven_ = true;
    ReplaceHealth(std::move(maximum), std::move(need));
}

void NPCStats::ReplaceHealth(std::unique_ptr<FormulaStat> maximum, std::unique_ptr<Requirement> need) {
    // The old need goes before the maximum it follows.
    health_ = std::move(need);
    // The event comes after both are in place, so listeners find the new pair. Pointers taken from
    // Health() earlier are dead by then.
    healthMax_ = std::move(maximum);
    OnHealthReplaced.Raise(*this);
}

void NPCStats::OnEnable() {
    GlobalEvents::OnNightTime.Add(this, &NPCStats::SetSeeDistanceAtNight);
    GlobalEvents::OnDayTime.Add(this, &NPCStats::SetSeeDistanceAtDay);
}

void NPCStats::OnDisable() {
    GlobalEvents::OnNightTime.Remove(this, &NPCStats::SetSeeDistanceAtNight);
    GlobalEvents::OnDayTime.Remove(this, &NPCStats::SetSeeDistanceAtDay);
}

void NPCStats::SetSeeDistanceAtNight() {
    if (!Owner().GetComponent<NPCBot>() || !seeDistance_) return;
    // Scaling starts from the base value, not the current one, so two nights in a row do not
    // shrink the sight twice and day restores it in full.
    seeDistance_->SetValue(seeDistance_->BaseValue() * kNightSight);
}

void NPCStats::SetSeeDistanceAtDay() {
    if (!Owner().GetComponent<NPCBot>() || !seeDistance_) return;
    seeDistance_->SetValue(seeDistance_->BaseValue());
}

std::vector<StatsSystem::Attribute*> NPCStats::Attributes() const {
    return {vitality.get(), agility.get(), perception.get(), strength.get(), intelligence.get(), luck.get()};
}

// Electric, frost and vortex armour are not in this list; a caller has to read those members
// directly.
std::vector<StatsSystem::ModifiableStat*> NPCStats::ModifiableStats() const {
    return {physArmor.get(), radArmor.get(), chemicalArmor.get(), psiArmor.get()};
}

std::vector<StatsSystem::LimitedStat*> NPCStats::LimitedStats() const {
    return {pistol.get(),   automatic.get(), shotgun.get(), sniperRifle.get(), explosion.get(),
            medicine.get(), craft.get(),     trade.get(),   weight.get(),      melee.get()};
}

std::vector<StatsSystem::FormulaStat*> NPCStats::FormulaStats() const {
    return {stealth.get(), regeneration_.get(), moveSpeed_.get(), seeDistance_.get()};
}

std::vector<StatsSystem::Requirement*> NPCStats::Requirements() const {
    return {health_.get(), stamina.get(), thirst.get(), hunger.get()};
}

}  // namespace greyfen
