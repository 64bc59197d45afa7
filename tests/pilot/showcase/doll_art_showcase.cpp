/*
 * Puts four dolls together from loose sprites in a scene of its own, one for each base skin
 * choice, with a title and captions. ShowSkins has Stage clear and set up the scene, then for each
 * figure BaseSkin gathers the sprites into a Dress and BuildDoll hangs them on a tree of joint
 * objects bent by a Pose. The figure index ties the parts together: it picks the skin, the column
 * in FeetOf and CaptionOf, and the block of sorting orders. World and canvas positions agree only
 * while the camera stays at the origin and the picture measures kWidth by kHeight.
 */
#include "pilot/showcase/doll_art_showcase.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <array>
#include <memory>
#include <string>

namespace pilot {
namespace {

constexpr float kWidth = 1920;
constexpr float kHeight = 1080;
constexpr float kViewHalfHeight = 4;  // 135 screen pixels a unit
// 1080 / (2 * 4) = 135; CaptionOf uses it to turn world heights into canvas pixels.
constexpr float kPixelsPerUnit = kHeight / (2 * kViewHalfHeight);
// 2.6 * 135 = 351 pixels below the middle of the picture, which leaves room for the captions under
// the feet.
constexpr float kFeetY = -2.6f;
// Joint offsets below are written in sheet pixels and scaled by this in Bone, so the pelvis at 73
// pixels stands about 1.14 units above the feet.
constexpr float kArtUnit = 1.0f / 64;  // the doll sheet's pixels
// Both the number of columns and the number of skin choices shown, so raising it needs art for the
// further choices and a new title text.
constexpr int kFigures = 4;
constexpr const char* kBold = "fonts/Play-Bold.ttf";
constexpr const char* kRegular = "fonts/Play-Regular.ttf";

// Text that does not parse as a colour gives white instead of an error.
engine::Color Hex(std::string_view text) { return engine::Color::Parse(text).value_or(engine::Color::White()); }

using SpritePtr = std::shared_ptr<const engine::Sprite>;

/// What one doll shows, piece by piece; a null armour piece leaves the skin beneath it bare.
struct Dress {
    // One sprite serves both the near and the far limb. BaseSkin fills only the bare body pieces
    // and leaves the armour and gear null.
    SpritePtr head, helmet, torso, chest, upperArm, armArmour, forearm, forearmArmour;
    SpritePtr pelvis, pelvisArmour, thigh, thighArmour, shin, shinArmour;
    SpritePtr backpack, onBack, atHip, inHands;
};

/// Joint angles in degrees, counter-clockwise; 0 is the limb hanging straight down.
struct Pose {
    // Each angle is relative to the joint above it, so a forearm's angle in the world is the sum
    // of upper and fore.
    float nearUpper, nearFore, farUpper, farFore, nearThigh, nearShin, farThigh, farShin;
};

// Back to front: the far limbs, what hangs on the back, the legs, the body, the head, then the near arm.
enum Order {
    // The values are used as sorting orders within a figure, so moving a line changes what covers
    // what. They run from 0 to 25 and must stay below 100, the step between figures in Piece.
    kFarUpperArm,
    kFarArmArmour,
    kFarForearm,
    kFarForearmArmour,
    kBackpack,
    kOnBack,
    kFarThigh,
    kFarThighArmour,
    kFarShin,
    kFarShinArmour,
    kNearThigh,
    kNearThighArmour,
    kNearShin,
    kNearShinArmour,
    kPelvis,
    kPelvisArmour,
    kTorso,
    kChest,
    kAtHip,
    kHead,
    kHelmet,
    kInHands,
    kNearUpperArm,
    kNearArmArmour,
    kNearForearm,
    kNearForearmArmour,
};

// Adds a joint without a picture. The offset is in sheet pixels from the parent's joint and the
// rotation adds to the parent's, so bending an upper arm carries the forearm with it.
engine::SceneObject& Bone(engine::SceneObject& parent, const char* name, glm::vec2 artOffset, float degrees) {
    engine::SceneObject& bone = parent.GetScene().CreateObject(name);
    bone.SetParent(&parent, false);
    bone.SetLocalPosition(artOffset * kArtUnit);
    bone.SetLocalRotation(degrees);
    return bone;
}

// Hangs a sprite on a joint, or nothing at all when the sprite is null. The piece gets no offset
// of its own, so where it sits on the joint depends on the sprite's pivot.
void Piece(engine::SceneObject& bone, const SpritePtr& sprite, int figure, Order order, bool far) {
    if (!sprite) return;
    engine::SceneObject& piece = bone.GetScene().CreateObject(sprite->name);
    piece.SetParent(&bone, false);
    auto& renderer = piece.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingLayer("Default");
    // Keeps each figure's pieces in a block of their own: the near thigh of figure 2 gets 2 * 100
    // + 10 = 210, above all of figure 1.
    renderer.SetOrderInLayer(figure * 100 + order);
    // The far side of the body lies a little in the shade, as the rig draws it.
    if (far) renderer.SetColor(Hex("#c8c8c8"));
}

/// A doll standing at `feet`, facing right, on the joints of the doll sheet.
void BuildDoll(engine::Scene& scene, int figure, glm::vec2 feet, const Dress& dress, const Pose& pose) {
    engine::SceneObject& root = scene.CreateObject("Doll" + std::to_string(figure));
    root.SetPosition(feet);
    engine::SceneObject& pelvis = Bone(root, "Pelvis", {0, 73}, 0);
    Piece(pelvis, dress.pelvis, figure, kPelvis, false);
    Piece(pelvis, dress.pelvisArmour, figure, kPelvisArmour, false);
    // Arms, head and carried gear hang on the torso while the legs hang on the pelvis, so turning
    // the torso would leave the legs in place.
    engine::SceneObject& torso = Bone(pelvis, "Torso", {0, 15.3f}, 0);
    Piece(torso, dress.torso, figure, kTorso, false);
    Piece(torso, dress.chest, figure, kChest, false);
    Piece(torso, dress.backpack, figure, kBackpack, false);
    Piece(torso, dress.onBack, figure, kOnBack, false);
    Piece(torso, dress.atHip, figure, kAtHip, false);
    engine::SceneObject& head = Bone(torso, "Head", {-1.7f, 59.5f}, 0);
    Piece(head, dress.head, figure, kHead, false);
    Piece(head, dress.helmet, figure, kHelmet, false);
    // Both sides share the same shoulder and hip points; only the angles, the sorting orders and
    // the shade tell them apart. Which side is built first does not decide what is in front, as
    // Order does that.
    for (const bool far : {true, false}) {
        engine::SceneObject& upper =
            Bone(torso, far ? "FarArm" : "NearArm", {-2.5f, 52.7f}, far ? pose.farUpper : pose.nearUpper);
        Piece(upper, dress.upperArm, figure, far ? kFarUpperArm : kNearUpperArm, far);
        Piece(upper, dress.armArmour, figure, far ? kFarArmArmour : kNearArmArmour, far);
        engine::SceneObject& fore = Bone(upper, "Forearm", {0, -27.2f}, far ? pose.farFore : pose.nearFore);
        Piece(fore, dress.forearm, figure, far ? kFarForearm : kNearForearm, far);
        Piece(fore, dress.forearmArmour, figure, far ? kFarForearmArmour : kNearForearmArmour, far);
        // The grip undoes the turns of the arm above it: with 6 and 8 degrees it is turned by -14.
        // This works because torso and pelvis are built at 0; a tilt there would tilt the item
        // too.
        if (!far && dress.inHands) {
            // Held level in the near hand, whatever the arm's angle.
            engine::SceneObject& grip = Bone(fore, "Grip", {0, -33}, -(pose.nearUpper + pose.nearFore));
            Piece(grip, dress.inHands, figure, kInHands, false);
        }
        engine::SceneObject& thigh =
            Bone(pelvis, far ? "FarLeg" : "NearLeg", {0, 0}, far ? pose.farThigh : pose.nearThigh);
        Piece(thigh, dress.thigh, figure, far ? kFarThigh : kNearThigh, far);
        Piece(thigh, dress.thighArmour, figure, far ? kFarThighArmour : kNearThighArmour, far);
        engine::SceneObject& shin = Bone(thigh, "Shin", {0, -30.6f}, far ? pose.farShin : pose.nearShin);
        Piece(shin, dress.shin, figure, far ? kFarShin : kNearShin, far);
        Piece(shin, dress.shinArmour, figure, far ? kFarShinArmour : kNearShinArmour, far);
    }
}

// The corner is given in canvas pixels from the top left with y growing downwards. Returns the
// text so that the caller can still set its alignment.
engine::UiText& Label(engine::SceneObject& canvas, std::string text, glm::vec2 corner, glm::vec2 size, float fontSize,
                      const char* font, std::string_view color) {
    engine::SceneObject& object = canvas.GetScene().CreateObject("Label");
    object.SetParent(&canvas, false);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // With anchor and pivot at the top left the rect's y grows upwards, hence the changed sign.
    rect.SetPosition({corner.x, -corner.y});
    rect.SetSize(size);
    auto& label = object.AddComponent<engine::UiText>();
    label.SetText(std::move(text));
    label.SetLiteral(true);
    label.SetFont(font);
    label.SetSize(fontSize);
    label.SetShrinkToFit(true);
    label.SetMinSize(12);
    label.SetColor(Hex(color));
    return label;
}

/// An empty scene after the lasting one, with a camera over the figures and a canvas for their names.
engine::SceneObject& Stage(greyfen::Game& game, const std::string& name, const std::string& title) {
    engine::SceneManager& scenes = game.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene(name);
    scenes.SetActiveScene(scene);
    // Left at the origin, so that world (0, 0) is the middle of the picture, as FeetOf and
    // CaptionOf assume.
    engine::SceneObject& camera = scene.CreateObject("Camera");
    auto& view = camera.AddComponent<engine::Camera>();
    view.SetOrthographicSize(kViewHalfHeight);
    view.SetBackgroundColor(Hex("#5f6450"));
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>().Stretch();
    Label(canvas, title, {32, 16}, {kWidth - 64, 48}, 34, kBold, "#e0a63c").SetAlign(engine::UiAlign::middleLeft);
    return canvas;
}

// Centres the row on x = 0. A column is 1920 / 4 / 135 = 3.56 units wide, so figure 0 stands at
// -1.5 * 3.56 = -5.33 and figure 3 at 5.33.
glm::vec2 FeetOf(int figure) {
    const float spacing = kWidth / kFigures / kPixelsPerUnit;
    return {(figure - (kFigures - 1) / 2.0f) * spacing, kFeetY};
}

/// The upper left corner of the caption under a figure, in canvas pixels from the top-left.
glm::vec2 CaptionOf(int figure) {
    // For figure 1: x = 480 + 16 = 496 and y = 540 + 351 + 24 = 915, which is 24 pixels below the
    // feet.
    return {figure * kWidth / kFigures + 16, kHeight / 2 - kFeetY * kPixelsPerUnit + 24};
}

SpritePtr Get(engine::AssetStore& assets, const std::string& name) { return assets.Get<engine::Sprite>(name); }

// Forearm and pelvis come from the common doll sheet and look the same for each choice; the other
// pieces carry the choice in their asset name.
Dress BaseSkin(engine::AssetStore& assets, int choice) {
    const std::string n = std::to_string(choice);
    const std::string legs = "art/characters/skin/legs/legs_" + n;
    Dress dress;
    dress.head = Get(assets, "art/characters/skin/head/head_" + n + ":head");
    dress.torso = Get(assets, "art/characters/skin/body/body_" + n + ":torso");
    dress.upperArm = Get(assets, "art/characters/skin/hands/hands_" + n + ":upper_arm");
    dress.forearm = Get(assets, "art/characters/doll:forearm");
    dress.pelvis = Get(assets, "art/characters/doll:pelvis");
    dress.thigh = Get(assets, legs + ":leg0_thigh");
    dress.shin = Get(assets, legs + ":leg1_shin");
    return dress;
}

// Near arm, far arm, near leg, far leg, each as upper and lower angle. The near forearm ends at 6
// + 8 = 14 degrees, the far shin at -6 + 2 = -4.
constexpr Pose kStanding{6, 8, -8, 6, 5, -3, -6, 2};

}  // namespace

void DollArtShowcase::ShowSkins() {
    engine::SceneObject& canvas = Stage(game_, "DollSkins", "Base skins: head, body, hands and legs, choices 0 to 3");
    for (int i = 0; i < kFigures; ++i) {
        BuildDoll(canvas.GetScene(), i, FeetOf(i), BaseSkin(game_.Assets(), i), kStanding);
        // The width is the column less 16 pixels on either side: 480 - 32 = 448.
        Label(canvas, "Choice " + std::to_string(i), CaptionOf(i), {kWidth / kFigures - 32, 40}, 28, kBold, "#e6e2d3");
    }
}

}  // namespace pilot
