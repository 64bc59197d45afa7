#include "ui/tutorial/first_run_tutorial.h"

#include "support/save_folder.h"

#include <gtest/gtest.h>

namespace {

using greyfen::FirstRunTutorial;

TEST(FirstRunTutorial, OnlyTheFirstCharacterOfADeviceMakesTheTourDueAndOnlyOnce) {
    struct Case {
        const char* what;
        int stored;  ///< 0: the key is absent
        bool otherCharacters;
        bool due;
    };
    for (const Case& c : {Case{"a new device", 0, false, true}, Case{"a device with characters", 0, true, false},
                          Case{"the tour shown before", FirstRunTutorial::kShown, false, false},
                          Case{"the tour due already", FirstRunTutorial::kDue, false, false}}) {
        testing_support::SaveFolder device;
        if (c.stored) {
            device.settings.SetInt(FirstRunTutorial::kKey, c.stored);
            device.settings.Save();
        }
        EXPECT_EQ(FirstRunTutorial::MarkFirstCharacter(device.settings, c.otherCharacters), c.due) << c.what;
        // Stored at once: the next start of the game reads it.
        engine::SettingsStore reread(device.folder);
        EXPECT_EQ(reread.GetInt(FirstRunTutorial::kKey), c.due ? FirstRunTutorial::kDue : c.stored) << c.what;
    }
    // A game that does not offer it (the setting off) never makes it due.
    FirstRunTutorial::Offered = false;
    testing_support::SaveFolder device;
    EXPECT_FALSE(FirstRunTutorial::MarkFirstCharacter(device.settings, false));
    EXPECT_FALSE(device.settings.HasKey(FirstRunTutorial::kKey));
    FirstRunTutorial::Offered = true;
}

}  // namespace
