#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/targets/interaction_type.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <utility>

namespace engine {
struct Sprite;
}

namespace greyfen {

/// Where a shelter spot stands: on the floor, where objects can be built, or on a wall, where none can.
enum class ConstructObjectType {
    floor = 0,
    wall = 1,
};

/// The stored record of one shelter object, in the order of its JSON members.
struct ConstructObjectData;

/// A spot of the shelter and the object built on it: every shelter object carries one. Its id is the spot's,
/// unique over the whole shelter, and keys what the object stores (a workbench's items among them).
class ConstructObjectDataContainer : public engine::Component {
public:
    enum class TypeEnum {
        Safe = 0,
        Cont = 1,
        Work = 2,
        Stand = 3,
        Terms = 4,
        Posts = 5,
        Furnt = 6,
        Lamps = 7,
        Oth = 8,
        Empty = 9,
        Bed = 10,
        Door = 11,
        EmptyWall = 12,
        EmptyFloor = 13,
        EmptyContainer = 14,
    };

    /// The quality of an object, in the order of the item rarities.
    enum class QualityEnum {
        Common = 0,
        Rare = 1,
        Legend = 2,
        Mythical = 3,
        Unique = 4,
        Special = 5,
        Modified = 6,
    };

    ConstructObjectDataContainer();
    ~ConstructObjectDataContainer() override;

    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::adjustment;
    /// A template's text key; a built object's unique name ("Bed_17"); "Free spot" on a spot put back by a
    /// deletion.
    std::string Namekey;
    TypeEnum type = TypeEnum::Empty;
    QualityEnum quality = QualityEnum::Common;
    /// The record written at the next save, refilled from the fields just before it.
    std::unique_ptr<ConstructObjectData> constructObjectData;
    /// The id of the section that holds the object, taken when the object starts.
    int ShelterParentId = 0;
    /// The id of the spot, copied to whatever is built there or put back there.
    int ConstructObjectId = 0;
    ConstructObjectType constructObjectType = ConstructObjectType::floor;
    /// The number that the adjustment panel shows as the upgrade's cost.
    int upgradeCost = 0;
    /// The picture that the builder shows.
    std::shared_ptr<const engine::Sprite> ObjectSprite;

    /// Hooks of the objects that keep slots of their own; empty here.
    virtual void SaveSlots() {}
    virtual void LoadSlots() {}
    virtual void UploadSlots() {}

    /// Refills the stored record from the fields and the object's world position.
    void SetConstructObjectData();

    static void Describe(engine::Schema<ConstructObjectDataContainer>& schema);

protected:
    void Start() override;
};

struct ConstructObjectData {
    std::string namekey;
    ConstructObjectDataContainer::TypeEnum type = ConstructObjectDataContainer::TypeEnum::Empty;
    ConstructObjectDataContainer::QualityEnum quality = ConstructObjectDataContainer::QualityEnum::Common;
    ConstructObjectType constructObjectType = ConstructObjectType::floor;
    glm::vec2 position{0.0F, 0.0F};
    int shelterSectionId = 0;
    int constructObjectId = 0;
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::ConstructObjectType> {
    static constexpr const char* typeName = "ConstructObjectType";
    static constexpr std::pair<greyfen::ConstructObjectType, const char*> values[] = {
        {greyfen::ConstructObjectType::floor, "floor"},
        {greyfen::ConstructObjectType::wall, "wall"},
    };
};

template <>
struct engine::EnumNames<greyfen::ConstructObjectDataContainer::TypeEnum> {
    using T = greyfen::ConstructObjectDataContainer::TypeEnum;
    static constexpr const char* typeName = "TypeEnum";
    static constexpr std::pair<T, const char*> values[] = {
        {T::Safe, "Safe"},
        {T::Cont, "Cont"},
        {T::Work, "Work"},
        {T::Stand, "Stand"},
        {T::Terms, "Terms"},
        {T::Posts, "Posts"},
        {T::Furnt, "Furnt"},
        {T::Lamps, "Lamps"},
        {T::Oth, "Oth"},
        {T::Empty, "Empty"},
        {T::Bed, "Bed"},
        {T::Door, "Door"},
        {T::EmptyWall, "EmptyWall"},
        {T::EmptyFloor, "EmptyFloor"},
        {T::EmptyContainer, "EmptyContainer"},
    };
};

template <>
struct engine::EnumNames<greyfen::ConstructObjectDataContainer::QualityEnum> {
    using T = greyfen::ConstructObjectDataContainer::QualityEnum;
    static constexpr const char* typeName = "QualityEnum";
    static constexpr std::pair<T, const char*> values[] = {
        {T::Common, "Common"}, {T::Rare, "Rare"},       {T::Legend, "Legend"},     {T::Mythical, "Mythical"},
        {T::Unique, "Unique"}, {T::Special, "Special"}, {T::Modified, "Modified"},
    };
};
