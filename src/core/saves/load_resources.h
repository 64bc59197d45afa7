#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/schema.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
struct Sprite;
}  // namespace engine

namespace greyfen {

class Fraction;
struct FractionRelations;

/// The start-up loader and the holder of the character records: when its context installs it loads the
/// faction assets (with the relations of the optional faction-relation file) and the default skin
/// sprites; as a static holder it gives everybody the live record of the chosen character and the records
/// of every character kept on the device.
class LoadResources final : public engine::Installer {
public:
    static void Describe(engine::Schema<LoadResources>&) {}

    /// The sprites that a base skin's indexes point into.
    struct DefaultSkinResources {
        std::vector<std::shared_ptr<const engine::Sprite>> HeadSkin;
        std::vector<std::shared_ptr<const engine::Sprite>> BodySkin;
        std::vector<std::shared_ptr<const engine::Sprite>> HandsSkin;
        /// One list per legs texture: the sprites cut from it.
        std::vector<std::vector<std::shared_ptr<const engine::Sprite>>> LegsSkin;
    };

    /// Binds itself, loads the factions, then the skins.
    void InstallBindings(engine::Container& context) override;

    /// The asset store that the loads read (the game's, or a test's); nullptr forgets it.
    static void UseAssets(engine::AssetStore* assets);
    /// Forgets the records, factions and skins of this run (a test, or another save folder).
    static void Reset();

    static DefaultSkinResources& defaultSkinResources();
    /// The faction assets with their relations. The relations of the faction-relation file replace the
    /// authored ones in the shared assets (relations are the one part of a faction that play may change),
    /// so that every holder of a faction sees them.
    static std::vector<std::shared_ptr<const Fraction>>& fractions();

    /// The chosen record when one is set, else the first kept character, else nothing. Callers change the
    /// returned record in place.
    static std::shared_ptr<SessionData> CurrentSessionData();
    /// The record that the next reads give (nullptr: none chosen); SaveGame, the menu and character
    /// creation set it.
    static void SetCurrentSessionData(std::shared_ptr<SessionData> record);

    /// The held records when there are any; else a fresh walk of the save folder, returned and not held.
    static std::vector<std::shared_ptr<SessionData>> LoadedCharactersData();
    static void SetLoadedCharactersData(std::vector<std::shared_ptr<SessionData>> records);

    /// Every character of the save folder, each from its file or a backup; a character whose file is
    /// missing is restored from its newest backup that reads.
    static std::vector<std::shared_ptr<SessionData>> LoadSessionsData();
    /// One character of the walk, from its file or its backups, onto the result.
    static void LoadCharacter(const std::string& character, std::vector<std::shared_ptr<SessionData>>& result);
    /// A character file (a name of the data folder), falling back to backup 0, then backup 1.
    static std::optional<SessionData> TryToLoadWithBackups(std::string_view path);
    /// One file by the save-text rule; nothing (and an error line) when it cannot be read.
    static std::optional<SessionData> TryLoadSessionData(std::string_view path);
    static void TryToLoadBackUpSave(std::string_view) {}

    /// Loads the faction assets and merges the relations of the faction-relation file into them.
    static void ApplyLoadedData();
    /// Every faction asset of "configs/fractions/".
    static std::vector<std::shared_ptr<const Fraction>> LoadData();
    /// The factions of the faction-relation file, or nothing when there is none or it cannot be read.
    static std::optional<std::vector<std::shared_ptr<const Fraction>>> GetDataFromFile();
    /// The loaded relations of the faction of that name, loading the factions first when they have not been
    /// loaded since the store was set; a load that found none is not repeated. Empty when there is none.
    static std::vector<FractionRelations> GetRelationsForFraction(const Fraction& faction);
    /// Loads the default skin sprites: every sprite of the sheets under "art/characters/skin/head", "body"
    /// and "hands", and one list per sheet under "art/characters/skin/legs". A part without sheets of its
    /// own takes the matching pieces of the plain doll.
    static void LoadAllResources();

    /// The character name that a save file or backup name (without folder) belongs to, or nothing for the
    /// shared files and for names that are no save file.
    static std::optional<std::string> CharacterOfFile(std::string_view fileName);

    static constexpr std::string_view kFractionsFolder = "configs/fractions";
    static constexpr std::string_view kFractionsFile = "saves/FractionsInteraction.json";
    static constexpr std::string_view kSkinFolder = "art/characters/skin";
};

}  // namespace greyfen
