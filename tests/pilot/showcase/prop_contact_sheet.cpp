/*
 * Lays all prop templates out on numbered pages and shows one page at a time as a scene. The
 * constructor instantiates each template once in a scratch scene to measure its sprite, then packs
 * the sizes into rows and pages and keeps only the resulting entries. ShowPage rebuilds a page
 * from those entries, with the props in world units and the names on a canvas. Both use one scale,
 * so a change to the page size or the pixels a unit must keep the two in step.
 */
#include "pilot/showcase/prop_contact_sheet.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <string>

namespace pilot {
namespace {

constexpr const char* kFolder = "templates/world/props";
// 1920 / 40 = 48 and 1080 / 40 = 27, the page's width and height in units. If one of these numbers
// changes alone, the names drift away from their props.
constexpr float kPixelsPerUnit = 40;  // canvas pixels a world unit on a 1920 x 1080 page
constexpr float kTitleBand = 1.6f;    // units kept free at the top for the page's title
// 1.1 units are 44 pixels: a name starts 14 pixels under the baseline and is 26 high, so it ends
// at 40.
constexpr float kLabelBand = 1.1f;    // units under each row for the names
constexpr float kGap = 0.8f;
constexpr float kMinCell = 3.2f;  // so that a long name fits under a small prop
constexpr float kPersonHeight = 3;
constexpr const char* kBold = "fonts/Play-Bold.ttf";

// A text that does not parse as a colour gives white instead of an error.
engine::Color Hex(std::string_view text) { return engine::Color::Parse(text).value_or(engine::Color::White()); }

engine::SceneObject& Child(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& child = parent.GetScene().CreateObject(std::move(name));
    child.SetParent(&parent, false);
    return child;
}

/// A rectangle of `size` whose upper left corner lies at `corner` of the parent's upper left, y down.
engine::UiRect& Place(engine::SceneObject& object, glm::vec2 corner, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // The callers count y downwards from the top, the rectangle counts it upwards, hence the minus
    // sign.
    rect.SetPosition({corner.x, -corner.y});
    rect.SetSize(size);
    return rect;
}

engine::UiText& Label(engine::SceneObject& parent, std::string text, glm::vec2 corner, glm::vec2 size, float fontSize,
                      std::string_view color) {
    engine::SceneObject& object = Child(parent, "Label");
    Place(object, corner, size);
    auto& label = object.AddComponent<engine::UiText>();
    label.SetText(std::move(text));
    label.SetLiteral(true);
    label.SetFont(kBold);
    label.SetSize(fontSize);
    // A name too long for its cell is drawn smaller, down to size 12, rather than running into its
    // neighbour.
    label.SetShrinkToFit(true);
    label.SetMinSize(12);
    label.SetColor(Hex(color));
    return label;
}

/// "templates/world/props/barrel_blue.json" -> "barrel_blue"
std::string PropName(const std::string& file) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept. The
    // file must end in ".json", as the listing by that ending sees to.
    const std::size_t slash = file.rfind('/') + 1;
    return file.substr(slash, file.size() - slash - std::string_view(".json").size());
}

/// Canvas pixels from the page's upper left for a point of the page's world (y up from the bottom).
glm::vec2 ToCanvas(glm::vec2 world) {
    // The world point (24, 20) becomes (960, 280): 24 * 40 across and (27 - 20) * 40 down.
    return {world.x * kPixelsPerUnit, (PropContactSheet::kPageHeight - world.y) * kPixelsPerUnit};
}

}  // namespace

PropContactSheet::PropContactSheet(greyfen::Game& game) : game_(game) {
    engine::SceneManager& scenes = game_.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scratch = scenes.CreateScene("PropSizes");
    engine::TemplateBuilder templates(game_.Assets());

    struct Measured {
        std::string file;
        float width, above, below, pivotX;
    };
    std::vector<Measured> measured;
    for (const std::string& file : game_.Assets().List(kFolder, ".json")) {
        engine::SceneObject& prop = templates.Instantiate(file, scratch);
        const auto* renderer = prop.GetComponentInChildren<engine::SpriteRenderer>(true);
        // A prop without a sprite counts as one unit square, standing on the middle of its lower
        // edge.
        float width = 1, above = 1, below = 0, pivotX = 0.5f;
        if (renderer && renderer->GetSprite()) {
            const engine::Sprite& sprite = *renderer->GetSprite();
            width = sprite.Size().x;
            // The height is split at the pivot: a sprite 2 high with its pivot at 0.25 reaches 1.5
            // above and 0.5 below.
            above = sprite.Size().y * (1 - sprite.pivot.y);
            below = sprite.Size().y * sprite.pivot.y;
            pivotX = sprite.pivot.x;
        }
        measured.push_back({file, width, above, below, pivotX});
    }
    // The sizes are copied by now, so the scratch props can go.
    scenes.Unload(scratch);

    // Rows from the top of each page, left to right; a row that no longer fits starts the next page.
    std::size_t next = 0;
    int page = 0;
    while (next < measured.size()) {
        float top = kPageHeight - kTitleBand;
        bool anyOnPage = false;
        while (next < measured.size()) {
            std::size_t end = next;
            float x = kGap + 2.5f;  // the person's scale stands at the left edge
            float above = 0, below = 0;
            while (end < measured.size()) {
                const float cell = std::max(measured[end].width, kMinCell);
                // The first prop of a row is taken however wide it is, or the loop would never get
                // past it. With cells of the least width a row starts at 3.3, steps by 4 and holds
                // 11 props, the last ending at 46.5 of the 47.2 allowed.
                if (end > next && x + cell > kPageWidth - kGap) break;
                x += cell + kGap;
                above = std::max(above, measured[end].above);
                below = std::max(below, measured[end].below);
                ++end;
            }
            // All pivots of a row stand on one line, set low enough for the tallest prop. With a
            // top of 25.4 and props reaching 2 up and 0.5 down, the baseline is 23.4 and the next
            // row's top 21.4.
            const float baseline = top - above;
            // Leaves `next` as it is, so the same row is laid again at the top of the next page.
            // The first row of a page is never refused, which keeps the outer loop moving.
            if (anyOnPage && baseline - below - kLabelBand < 0) break;
            x = kGap + 2.5f;
            for (std::size_t i = next; i < end; ++i) {
                const float cell = std::max(measured[i].width, kMinCell);
                // The sprite is centred in its cell, then the foot is moved to the pivot. A prop 2
                // wide in a cell of 3.2 at x = 3.3 has its left edge at 3.9 and, with a middle
                // pivot, its foot at 4.9.
                const float left = x + (cell - measured[i].width) / 2;
                entries_.push_back({measured[i].file,
                                    PropName(measured[i].file),
                                    page,
                                    {left + measured[i].width * measured[i].pivotX, baseline},
                                    x + cell / 2,
                                    cell});
                x += cell + kGap;
            }
            top = baseline - below - kLabelBand - kGap * 0.5f;
            next = end;
            anyOnPage = true;
        }
        ++page;
    }
    pageCount_ = page;
}

void PropContactSheet::ShowPage(int page) {
    engine::SceneManager& scenes = game_.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene("PropSheet");
    scenes.SetActiveScene(scene);

    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.SetPosition({kPageWidth / 2, kPageHeight / 2});
    auto& view = camera.AddComponent<engine::Camera>();
    // Half the page's height, so the camera shows exactly one page and the canvas pixels match the
    // world points.
    view.SetOrthographicSize(kPageHeight / 2);
    view.SetBackgroundColor(Hex("#2c3326"));

    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::UiRect>().Stretch();
    int count = 0;
    for (const Entry& entry : entries_) count += entry.page == page ? 1 : 0;
    Label(root,
          "Props  " + std::to_string(page + 1) + " / " + std::to_string(pageCount_) + "  (" +
              std::to_string(entries_.size()) + " templates)",
          {32, 10}, {1200, 44}, 32, "#e0a63c")
        .SetAlign(engine::UiAlign::middleLeft);

    engine::TemplateBuilder templates(game_.Assets());
    float firstBaseline = -1;
    for (const Entry& entry : entries_) {
        if (entry.page != page) continue;
        templates.Instantiate(entry.file, scene, entry.foot);
        // The entries are in row order, so the first one on the page gives the top row's baseline.
        // It stays at -1 on a page without props, and the bar is then left out.
        if (firstBaseline < 0) firstBaseline = entry.foot.y;
        const glm::vec2 corner = ToCanvas({entry.cellCentre - entry.labelWidth / 2, entry.foot.y});
        Label(root, entry.name, corner + glm::vec2{0, 0.35f * kPixelsPerUnit}, {entry.labelWidth * kPixelsPerUnit, 26},
              22, "#e6e2d3");
    }

    // A person's height beside the first row.
    if (firstBaseline >= 0) {
        // The bar is 120 pixels high and its lower end meets the baseline. It stands at 56 pixels
        // from the left, clear of the first cell at 132.
        const glm::vec2 top = ToCanvas({kGap + 0.6f, firstBaseline + kPersonHeight});
        engine::SceneObject& bar = Child(root, "PersonHeight");
        Place(bar, top, {10, kPersonHeight * kPixelsPerUnit});
        bar.AddComponent<engine::UiImage>().SetColor(Hex("#e0a63c"));
        Label(root, "3 u", top + glm::vec2{-14, kPersonHeight * kPixelsPerUnit + 6}, {60, 26}, 20, "#e0a63c");
    }
}

}  // namespace pilot
