/*
 * Drives the settings window through the pilot's taps and keys to picture the promo field and its
 * messages. Redeem opens the settings, types a code and returns once a message is on screen, which
 * CloseTheMessage then puts away. The entries depend on their order: "used" repeats the code that
 * "activated" has just redeemed.
 */
#include "pilot/showcase/promo_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/tutorial_showcase.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pilot {
namespace {

void OpenThePromoField(Pilot& pilot) { OpenSettings(pilot); }

/// Types the code into the field, over what it held.
void TypeCode(Pilot& pilot, const std::string& code) {
    pilot.Tap("Promo/Field");
    // Sixteen presses clear a text of up to sixteen characters; a longer one would leave a rest
    // before the new code.
    for (int i = 0; i < 16; ++i) pilot.Key("Backspace");
    pilot.Type(code);
}

/// Redeems the typed code and waits for the message.
void Redeem(Pilot& pilot, const std::string& code) {
    OpenThePromoField(pilot);
    TypeCode(pilot, code);
    pilot.Tap("Promo/Redeem");
    // Looks every 0.1 s, 100 times, so about 10 s of waiting before it throws.
    for (int tenth = 0; tenth < 100; ++tenth) {
        pilot.Wait(0.1);
        for (const auto& text : pilot.Texts())
            if (text.path.ends_with("InfoPopup/Window/Text")) return;
    }
    throw std::runtime_error("no message for the code " + code);
}

void CloseTheMessage(Pilot& pilot) {
    pilot.Tap("InfoPopup/Window/Buttons/Main");
    pilot.Wait(0.3);
}

}  // namespace

std::vector<MenuShowcase> PromoShowcases() {
    return {
        {"field",
         [](Pilot& pilot) {
             OpenThePromoField(pilot);
             TypeCode(pilot, "WELCOME");
         }},
        {"activated", [](Pilot& pilot) { Redeem(pilot, "WELCOME"); }, CloseTheMessage},
        {"used", [](Pilot& pilot) { Redeem(pilot, "WELCOME"); }, CloseTheMessage},
        {"wrong", [](Pilot& pilot) { Redeem(pilot, "NO-SUCH-CODE"); }, CloseTheMessage},
    };
}

}  // namespace pilot
