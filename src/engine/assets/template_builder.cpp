/*
 * Turns template files and scene entries into scene objects in two stages. Merger folds a file,
 * its bases and the overrides into one Blueprint, checking keys and noting for each component
 * value the file and place it came from. Build then makes the objects and components, while
 * references to other objects are only queued, so that Resolve can look them up once the whole
 * tree stands. Place runs both steps under an inactive holder and moves the finished object out;
 * the checks run them in a scratch scene, and the outlines stop at the Blueprint.
 */
#include "engine/assets/template_builder.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_json.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace engine {

namespace {

// Stands for the top object of a template file in messages. ChildPlace drops it, so places read
// like the paths that references use.
constexpr const char* kRootPlace = "(root)";

/// Where an authored value stands: its file and the path of its object in that file.
struct Origin {
    std::string file;
    std::string place;
};

// Under the root, "Body" stays "Body", and "Arm" below it becomes "Body/Arm". A scene entry has a
// place of its own, so its child reads "Yard/Body".
std::string ChildPlace(const std::string& parent, std::string_view child) {
    return parent == kRootPlace ? std::string(child) : parent + "/" + std::string(child);
}

[[noreturn]] void Fail(const Origin& origin, std::string_view message) {
    throw ContentFault(origin.file, origin.place, message);
}

// The readable name of a type without its namespaces, for messages: "engine::Door" gives "Door".
// The demangled text is allocated with malloc, hence std::free as the deleter; when demangling
// fails the raw name is used.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    if (const auto colon = text.rfind("::"); colon != std::string::npos) text = text.substr(colon + 2);
    return text;
}

// Only the last extension goes: "templates/yard/doll.json" gives "doll".
std::string StemOf(std::string_view path) { return std::filesystem::path(std::string(path)).stem().string(); }

}  // namespace

// One object with every layer merged, before anything exists in a scene. An empty optional means
// that no layer gave the value, and Build then leaves the new object's own default alone. Values
// are copies of the JSON, so a Blueprint does not need the templates it came from; its schema
// pointers do need the registry.
struct TemplateBuilder::Blueprint {
    struct Value {
        nlohmann::json value;
        Origin origin;
    };
    struct Component {
        const ComponentSchema* schema = nullptr;
        Origin origin;                                      ///< where it first appears
        std::vector<std::pair<std::string, Value>> fields;  ///< first-authored order; later layers replace values
    };

    std::string name;
    Origin origin;
    // Marks the object that reference paths inside it start from: the root of a template file or a
    // scene entry. Children written inline leave it false and share the root above them.
    bool instanceRoot = false;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<glm::vec2> position;
    std::optional<float> rotation;
    std::optional<glm::vec2> scale;
    std::vector<Component> components;
    std::vector<Blueprint> children;
};

namespace {

using Blueprint = TemplateBuilder::Blueprint;

/// Folds files and override entries into one Blueprint, checking every key against what it may be.
class Merger {
public:
    Merger(TemplateBuilder& builder) : builder_(builder) {}

    /// A template file with its bases; chain holds the files being merged, to find cycles.
    void ApplyFile(Blueprint& blueprint, const Template& file, std::vector<std::string>& chain) {
        const Origin origin{file.path, kRootPlace};
        if (!file.tree.is_object()) Fail(origin, "expected an object");
        // The chain holds the files whose bases are still being merged, so meeting one of them
        // again means that following the bases would never end.
        if (auto again = std::find(chain.begin(), chain.end(), file.path); again != chain.end()) {
            // Told once, the same way from whichever file of the cycle the check starts.
            std::vector<std::string> cycle(again, chain.end());
            // Starts the cycle at its smallest path: b, c, a becomes a, b, c and is told as "a ->
            // b -> c -> a". Files that only lead into the cycle were left out when it was copied
            // from the chain.
            std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
            std::string text;
            for (const auto& link : cycle) text += link + " -> ";
            Fail(Origin{cycle.front(), kRootPlace}, "base: a cycle of bases: " + text + cycle.front());
        }
        chain.push_back(file.path);
        // The base is merged in full before this file's own layer. If doll is based on toy and toy
        // on thing, the layers go on as thing, toy, doll, and the nearest file wins.
        if (const auto base = file.tree.find("base"); base != file.tree.end()) {
            if (!base->is_string()) Fail(origin, "base: expected the path of a template");
            ApplyFile(blueprint, LoadFrom(*base, origin, "base"), chain);
        }
        chain.pop_back();
        ApplyLayer(blueprint, file.tree, origin, Layer::fileRoot);
    }

    /// A whole template file, named after its file unless it names itself.
    Blueprint FromFile(const Template& file) {
        Blueprint blueprint;
        std::vector<std::string> chain;
        ApplyFile(blueprint, file, chain);
        // A base may have given the name, as it was merged into the same Blueprint. The file's
        // stem is used only when no layer did.
        if (blueprint.name.empty()) blueprint.name = StemOf(file.path);
        blueprint.instanceRoot = true;
        // The first layer merged was the deepest base and left its own origin here, so the origin
        // is set back to the file that was asked for.
        blueprint.origin = {file.path, kRootPlace};
        return blueprint;
    }

    /// An entry of a scene's objects: an inline object or a template with overrides. Each is an instance.
    Blueprint FromEntry(const nlohmann::json& entry, const Origin& origin) {
        if (!entry.is_object()) Fail(origin, "expected an object");
        // The template comes first so that the entry's keys override it. An inline entry starts
        // from an empty Blueprint and may still have no name afterwards; the callers then give it
        // one.
        Blueprint blueprint = FromTemplateKey(entry, origin);
        ApplyLayer(blueprint, entry, origin, Layer::entry);
        blueprint.origin = origin;
        blueprint.instanceRoot = true;
        return blueprint;
    }

private:
    // Says which structural key a layer may carry: "base" at the root of a file, "template" in a
    // child or a scene entry, "remove" in a child alone. Elsewhere each of them is an unknown key.
    enum class Layer { fileRoot, child, entry };

    /// The template that an entry names, or an empty object when it names none.
    Blueprint FromTemplateKey(const nlohmann::json& entry, const Origin& origin) {
        const auto path = entry.find("template");
        if (path == entry.end()) return {};
        if (!path->is_string()) Fail(origin, "template: expected the path of a template");
        return FromFile(LoadFrom(*path, origin, "template"));
    }

    const Template& LoadFrom(const nlohmann::json& path, const Origin& origin, std::string_view key) {
        try {
            // Holding the pointer keeps the returned reference valid as long as the Merger lives.
            // When the list grows it moves the pointers, not the templates, so references handed
            // out earlier stay good during nested merges.
            loaded_.push_back(builder_.Load(path.get<std::string>()));
        } catch (const ContentError& error) {
            // Adds the place that names the file to a message about the file itself, so a missing
            // base is traced to the template that asks for it.
            Fail(origin, std::string(key) + ": " + error.what());
        }
        return *loaded_.back();
    }

    // Lays one JSON object over the Blueprint: a key that is present replaces or merges, and one
    // that is absent leaves what the layers below gave.
    void ApplyLayer(Blueprint& blueprint, const nlohmann::json& node, const Origin& origin, Layer layer) {
        if (blueprint.origin.file.empty()) blueprint.origin = origin;
        // No key here depends on another having been read. That matters because nlohmann::json
        // hands out keys sorted by name, not in the order of the file.
        for (const auto& [key, value] : node.items()) {
            if (key == "name") {
                // An empty name is refused because an empty Blueprint name means that none was
                // given.
                if (!value.is_string() || value.get<std::string>().empty()) Fail(origin, "name: expected a text");
                blueprint.name = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean()) Fail(origin, "active: expected true or false");
                blueprint.active = value.get<bool>();
            } else if (key == "tag") {
                if (!value.is_string()) Fail(origin, "tag: expected a text");
                blueprint.tag = value.get<std::string>();
            } else if (key == "layer") {
                // The JSON parser keeps whole and floating numbers apart, so 2 is accepted and 2.0
                // is not.
                if (!value.is_number_integer()) Fail(origin, "layer: expected a whole number");
                blueprint.layer = value.get<int>();
            } else if (key == "position" || key == "scale") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
                    Fail(origin, key + ": expected [x, y]");
                (key == "position" ? blueprint.position : blueprint.scale) =
                    glm::vec2(value[0].get<float>(), value[1].get<float>());
            } else if (key == "rotation") {
                if (!value.is_number()) Fail(origin, "rotation: expected a number");
                blueprint.rotation = value.get<float>();
            } else if (key == "components") {
                ApplyComponents(blueprint, value, origin);
            } else if (key == "children") {
                ApplyChildren(blueprint, value, origin);
            } else if ((key == "base" && layer == Layer::fileRoot) || (key == "template" && layer != Layer::fileRoot) ||
                       (key == "remove" && layer == Layer::child)) {
                // taken by the caller
            } else {
                Fail(origin, key + ": unknown key");
            }
        }
    }

    void ApplyComponents(Blueprint& blueprint, const nlohmann::json& list, const Origin& origin) {
        if (!list.is_array()) Fail(origin, "components: expected a list");
        // Components have no names, so they are matched by type and order. Over two Colliders from
        // a base, a layer that lists three changes the first and the second and adds a third.
        std::map<const ComponentSchema*, std::size_t> seen;  // how many of each type this layer has matched
        for (const auto& entry : list) {
            if (!entry.is_object()) Fail(origin, "components: expected an object with a \"type\"");
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) Fail(origin, "components: a component needs a \"type\"");
            const std::string typeName = type->get<std::string>();
            const ComponentSchema* schema = builder_.Registry().Find(typeName);
            if (!schema) Fail(origin, typeName + ": unknown component type");

            // The n-th component of a type in this layer is the n-th of that type so far.
            const std::size_t ordinal = seen[schema]++;
            auto match = blueprint.components.end();
            std::size_t count = 0;
            // The count goes up only on components of this type, since the schema is compared
            // first; others in between do not shift the match.
            for (auto it = blueprint.components.begin(); it != blueprint.components.end(); ++it)
                if (it->schema == schema && count++ == ordinal) {
                    match = it;
                    break;
                }

            bool remove = false;
            if (const auto flag = entry.find("remove"); flag != entry.end()) {
                if (!flag->is_boolean()) Fail(origin, typeName + ".remove: expected true or false");
                remove = flag->get<bool>();
            }
            if (remove) {
                if (match == blueprint.components.end())
                    Fail(origin, typeName + ": there is no such component to remove");
                blueprint.components.erase(match);
                // The next component of the type has moved into the erased one's position, so the
                // count steps back. With Colliders A and B, removing one and then listing another
                // removes A and changes B.
                --seen[schema];
                continue;
            }
            if (match == blueprint.components.end()) {
                blueprint.components.push_back({schema, origin, {}});
                // Adding may move the whole list, so the iterator is taken again.
                match = std::prev(blueprint.components.end());
            }
            for (const auto& [key, value] : entry.items()) {
                if (key == "type" || key == "remove") continue;
                // Build relies on this check: it uses what FindField returns without testing it
                // for null.
                if (!schema->FindField(key)) Fail(origin, typeName + "." + key + ": unknown key");
                // An override replaces the whole value, lists and objects included, and keeps the
                // field's position. Its origin is replaced too, so a later fault names the file
                // that wrote the value in force.
                auto field = std::find_if(match->fields.begin(), match->fields.end(),
                                          [&name = key](const auto& existing) { return existing.first == name; });
                if (field == match->fields.end())
                    match->fields.push_back({key, {value, origin}});
                else
                    field->second = {value, origin};
            }
        }
    }

    void ApplyChildren(Blueprint& blueprint, const nlohmann::json& list, const Origin& origin) {
        if (!list.is_array()) Fail(origin, "children: expected a list");
        // Names used by this list alone. The same name in a layer below is the child to change,
        // while the same name twice in one list is a fault.
        std::set<std::string> names;
        for (const auto& entry : list) {
            if (!entry.is_object()) Fail(origin, "children: expected an object");
            std::string name;
            if (const auto given = entry.find("name"); given != entry.end()) {
                if (!given->is_string() || given->get<std::string>().empty())
                    Fail(origin, "children: name: expected a text");
                name = given->get<std::string>();
            } else if (!entry.contains("template")) {
                Fail(origin, "children: a child needs a \"name\"");
            }
            bool remove = false;
            if (const auto flag = entry.find("remove"); flag != entry.end()) {
                if (!flag->is_boolean()) Fail(origin, "children: remove: expected true or false");
                remove = flag->get<bool>();
            }
            auto findChild = [&](const std::string& wanted) {
                return std::find_if(blueprint.children.begin(), blueprint.children.end(),
                                    [&](const Blueprint& child) { return child.name == wanted; });
            };
            if (remove) {
                // The two are "name" and "remove"; any further key would have nothing to act on.
                if (entry.size() != 2) Fail(origin, "children: " + name + ": a removed child takes only its name");
                auto child = findChild(name);
                if (child == blueprint.children.end()) Fail(origin, "children: " + name + ": no such child to remove");
                blueprint.children.erase(child);
                // The removed name counts as used, so a later entry of this list cannot bring it
                // back.
                names.insert(name);
                continue;
            }
            if (entry.contains("template")) {
                // A template instance: built whole here, replacing any child of its name.
                Blueprint child = FromTemplateKey(entry, origin);
                if (!name.empty()) child.name = name;
                // The name is settled here, from the entry or else from the template, because the
                // place and the search for duplicates below both need it.
                name = child.name;
                const Origin childOrigin{origin.file, ChildPlace(origin.place, name)};
                ApplyLayer(child, entry, childOrigin, Layer::child);
                // FromFile left the template file as the origin; from here on the child belongs to
                // the place in the enclosing file. It stays an instance root, so references inside
                // it start from it.
                child.origin = childOrigin;
                if (!names.insert(name).second) Fail(origin, "children: two children named \"" + name + "\"");
                // Takes over the position of the child it replaces, so the order of the children
                // holds. Nothing of the old child is merged in.
                if (auto existing = findChild(name); existing != blueprint.children.end())
                    *existing = std::move(child);
                else
                    blueprint.children.push_back(std::move(child));
                continue;
            }
            if (!names.insert(name).second) Fail(origin, "children: two children named \"" + name + "\"");
            const Origin childOrigin{origin.file, ChildPlace(origin.place, name)};
            auto child = findChild(name);
            // A child that a lower layer made is changed in place and keeps its origin. A new one
            // is added at the end, and the iterator is taken again because the list may have
            // moved.
            if (child == blueprint.children.end()) {
                blueprint.children.emplace_back();
                child = std::prev(blueprint.children.end());
                child->origin = childOrigin;
            }
            ApplyLayer(*child, entry, childOrigin, Layer::child);
        }
    }

    TemplateBuilder& builder_;
    std::vector<std::shared_ptr<const Template>> loaded_;
};

/// A reference waiting for the whole instance.
struct PendingReference {
    // The path, origin and field name are copies, because the reader has gone on to other fields
    // by the time Resolve uses them.
    std::string path;
    const std::type_info* wanted = nullptr;
    bool wantsObject = false;
    std::function<bool(const Object&)> isWanted;
    std::function<void(Object*)> assign;
    Origin origin;
    std::string field;
    SceneObject* scope = nullptr;  ///< the root that the path starts from; lives as long as the build
};

// A placed fault passes through; any other fault of a codec (an asset that is missing, say) gets its place.
class Placed final : public ContentError {
public:
    using ContentError::ContentError;
};

/// The reader handed to the field codecs while one instance is built.
class BuildReader final : public FieldReader {
public:
    BuildReader(TemplateBuilder& builder, std::vector<PendingReference>& pending)
        : builder_(builder), pending_(pending) {}

    // Sets what the reader speaks for, and has to be called before a codec uses it: Place, Fail
    // and ReferenceOf all go through the origin, which is null until then. Only its address is
    // kept, so the Origin must outlive the read.
    void At(const Origin& origin, std::string field, SceneObject* scope) {
        origin_ = &origin;
        field_ = std::move(field);
        scope_ = scope;
    }

    std::string Place() const override { return origin_->file + ": " + origin_->place + ": " + field_; }
    [[noreturn]] void Fail(const std::string& message) const override {
        // ContentFault composes the text, and the Placed type tells Build that the file and place
        // are already in it.
        throw Placed(ContentFault(origin_->file, origin_->place, field_ + ": " + message).what());
    }
    void Reference(const nlohmann::json& value, const std::type_info& wanted, bool wantsObject,
                   std::function<void(Object*)> assign) override {
        // Without a test of its own, Resolve compares the component's type with the wanted one.
        ReferenceOf(value, wanted, wantsObject, nullptr, std::move(assign));
    }
    void ReferenceOf(const nlohmann::json& value, const std::type_info& wanted, bool wantsObject,
                     std::function<bool(const Object&)> isWanted, std::function<void(Object*)> assign) override {
        if (!value.is_string() || value.get<std::string>().empty())
            Fail("expected the path of an object (\".\", \"Body/Arm\" or \"Body/Arm#Type\")");
        // Nothing is looked up yet, as the target may be a child or a component that Build has not
        // made.
        pending_.push_back({value.get<std::string>(), &wanted, wantsObject, std::move(isWanted), std::move(assign),
                            *origin_, field_, scope_});
    }
    AssetStore& Assets() override { return builder_.Assets(); }
    const ComponentRegistry& Components() const override { return builder_.Registry(); }

private:
    TemplateBuilder& builder_;
    std::vector<PendingReference>& pending_;
    const Origin* origin_ = nullptr;
    std::string field_;
    SceneObject* scope_ = nullptr;
};

// Makes one object, then its components, then its children, depth first. The scope passes down
// unchanged until an instance root takes over, so inside a nested template "Body" means that
// template's Body and not one of the enclosing file.
void Build(const Blueprint& blueprint, SceneObject& object, SceneObject* scope, BuildReader& reader) {
    if (blueprint.instanceRoot || !scope) scope = &object;
    object.SetName(blueprint.name);
    if (blueprint.tag) object.SetTag(*blueprint.tag);
    if (blueprint.layer) object.SetLayer(*blueprint.layer);
    if (blueprint.position) object.SetLocalPosition(*blueprint.position);
    if (blueprint.rotation) object.SetLocalRotation(*blueprint.rotation);
    if (blueprint.scale) object.SetLocalScale(*blueprint.scale);
    if (blueprint.active) object.SetActive(*blueprint.active);
    for (const auto& authored : blueprint.components) {
        const ComponentSchema& schema = *authored.schema;
        // Checked on the merged fields rather than for each file, so a base may leave out a
        // required field that a later layer gives. It comes before the component is created.
        for (const auto& field : schema.fields) {
            if (!field.required) continue;
            const bool given = std::any_of(authored.fields.begin(), authored.fields.end(),
                                           [&](const auto& value) { return value.first == field.key; });
            if (!given) Fail(authored.origin, schema.typeName + "." + field.key + ": missing required field");
        }
        Component& component = object.Attach(schema.create());
        for (const auto& [key, value] : authored.fields) {
            reader.At(value.origin, schema.typeName + "." + key, scope);
            try {
                schema.FindField(key)->read(component, value.value, reader);
            } catch (const Placed&) {
                throw;
            } catch (const std::exception& error) {
                // Other exceptions, such as a JSON type error or a missing asset, know nothing of
                // the place; Fail throws them again with file, object and field.
                reader.At(value.origin, schema.typeName + "." + key, scope);
                reader.Fail(error.what());
            }
        }
    }
    for (const auto& child : blueprint.children) Build(child, object.CreateChild(child.name), scope, reader);
}

// Runs after the whole tree is built, so a reference may point forward, backward or to its own
// object. The first one that cannot be met ends the build.
void Resolve(const std::vector<PendingReference>& pending, const ComponentRegistry& registry) {
    for (const auto& reference : pending) {
        auto fail = [&](const std::string& message) -> void {
            Fail(reference.origin, reference.field + ": " + message);
        };
        std::string path = reference.path;
        std::string typeName;
        // "Body/Arm#Door" splits into the path "Body/Arm" and the type "Door"; "#Door" alone looks
        // for a Door on the scope itself.
        if (const auto hash = path.find('#'); hash != std::string::npos) {
            typeName = path.substr(hash + 1);
            path = path.substr(0, hash);
            if (path.empty()) path = ".";
        }
        // A leading ".." climbs one object from the template's root, so that what an enclosing file authors on
        // a nested template's objects can reach the enclosing file's own objects.
        SceneObject* from = reference.scope;
        // From the nested root Doll, "../Lamp" moves to Doll's parent and leaves "Lamp" to find
        // there; ".." alone becomes ".", the parent itself. Only leading steps are taken here.
        while (from && (path == ".." || path.starts_with("../"))) {
            from = from->Parent();
            path = path == ".." ? "." : path.substr(3);
        }
        if (!from) fail("\"" + reference.path + "\" climbs above the scene");
        SceneObject* target = path == "." ? from : from->Find(path);
        if (!target) fail("no object \"" + path + "\" in this template");
        if (reference.wantsObject) {
            if (!typeName.empty()) fail("\"" + reference.path + "\": a reference to an object names no component");
            reference.assign(target);
            continue;
        }
        const ComponentSchema* schema = nullptr;
        if (!typeName.empty()) {
            schema = registry.Find(typeName);
            if (!schema) fail("\"" + reference.path + "\": unknown component type \"" + typeName + "\"");
        }
        Component* found = nullptr;
        for (std::size_t i = 0; i < target->ComponentCount() && !found; ++i) {
            Component& candidate = target->ComponentAt(i);
            // The first fitting component in order wins, and one being destroyed is passed over. A
            // test given by the field decides when there is one; otherwise a type named after "#"
            // is enough, and without either the type must be exactly the wanted one, so a derived
            // component does not match.
            if (candidate.Destroying() || (schema && !schema->isInstance(candidate))) continue;
            const bool wanted =
                reference.isWanted ? reference.isWanted(candidate) : schema || typeid(candidate) == *reference.wanted;
            if (wanted) found = &candidate;
        }
        if (!found) {
            // The message uses the type as written in the path, else its registered name, else the
            // C++ name.
            const ComponentSchema* wanted = registry.FindByType(*reference.wanted);
            const std::string wantedName = !typeName.empty() ? typeName
                                           : wanted          ? wanted->typeName
                                                             : TypeName(*reference.wanted);
            fail("\"" + path + "\" has no " + wantedName);
        }
        reference.assign(found);
    }
}

}  // namespace

TemplateBuilder::TemplateBuilder(AssetStore& assets, const ComponentRegistry& registry)
    : assets_(assets), registry_(registry) {
    // Load asks the store for a Template, so the loader has to be there before the first call.
    assets_.SetLoader<Template>(&Template::Load);
}

std::shared_ptr<const Template> TemplateBuilder::Load(std::string_view path) { return assets_.Get<Template>(path); }

namespace {

// The Merger and the templates it holds go when this returns, which the Blueprint allows as it
// copied their values.
Blueprint FromTemplate(TemplateBuilder& builder, const Template& source) { return Merger(builder).FromFile(source); }

}  // namespace

// Builds out of sight and shows the result only when it is whole. A fault on the way destroys the
// holder with everything under it, then goes on to the caller.
SceneObject& TemplateBuilder::Place(const Blueprint& blueprint, Scene& scene, SceneObject* parent,
                                    std::optional<glm::vec2> position, const Prepare& prepare) {
    SceneObject& holder = parent ? parent->CreateChild("(building)") : scene.CreateObject("(building)");
    // Switched off before anything is put inside, so no part of the object is shown while
    // references are still open.
    holder.SetActive(false);
    auto discard = [&] {
        if (Engine::Exists()) Lifecycle::DestroyObject(holder);
    };
    try {
        SceneObject& object = holder.CreateChild(blueprint.name);
        std::vector<PendingReference> pending;
        BuildReader reader(*this, pending);
        Build(blueprint, object, &object, reader);
        Resolve(pending, registry_);
        // Comes after Build, so a position given by the caller replaces the authored one.
        if (position) object.SetPosition(*position);
        // The caller's function sees an object whose references are set and which is still hidden;
        // if it throws, the object is discarded like any other failed build.
        if (prepare) prepare(object);
        object.SetParent(parent, false);  // shows it, with everything inside, when its new parent is shown
        // The object has left the holder by now, so destroying the holder does not take it along.
        discard();
        return object;
    } catch (...) {
        discard();
        throw;
    }
}

// Takes the same Build and Resolve steps as Place, so it meets the same faults in fields and
// references. The scratch scene goes when this returns or throws, and the objects with it.
void TemplateBuilder::BuildDetached(const Blueprint& blueprint) {
    Scene scratch("(content check)", nullptr);  // never live: nothing is created or enabled
    SceneObject& object = scratch.CreateObject(blueprint.name);
    std::vector<PendingReference> pending;
    BuildReader reader(*this, pending);
    Build(blueprint, object, &object, reader);
    Resolve(pending, registry_);
}

SceneObject& TemplateBuilder::Instantiate(const Template& source, SceneObject& parent,
                                          std::optional<glm::vec2> position) {
    return Place(FromTemplate(*this, source), parent.GetScene(), &parent, position);
}

SceneObject& TemplateBuilder::Instantiate(const Template& source, Scene& scene, std::optional<glm::vec2> position) {
    return Place(FromTemplate(*this, source), scene, nullptr, position);
}

SceneObject& TemplateBuilder::Instantiate(const Template& source, Scene& scene, std::optional<glm::vec2> position,
                                          const Prepare& prepare) {
    return Place(FromTemplate(*this, source), scene, nullptr, position, prepare);
}

SceneObject& TemplateBuilder::Instantiate(std::string_view path, SceneObject& parent,
                                          std::optional<glm::vec2> position) {
    // The pointer returned by Load lives until the end of the whole expression, so the template
    // stays in memory during the build.
    return Instantiate(*Load(path), parent, position);
}

SceneObject& TemplateBuilder::Instantiate(std::string_view path, Scene& scene, std::optional<glm::vec2> position) {
    return Instantiate(*Load(path), scene, position);
}

SceneObject& TemplateBuilder::InstantiateEntry(const nlohmann::json& entry, std::string_view file,
                                               std::string_view place, Scene& scene,
                                               std::optional<glm::vec2> position) {
    Blueprint blueprint = Merger(*this).FromEntry(entry, Origin{std::string(file), std::string(place)});
    // An unnamed inline entry is called after its place, for instance "objects[3]".
    if (blueprint.name.empty()) blueprint.name = std::string(place);
    return Place(blueprint, scene, nullptr, position);
}

SceneObject& TemplateBuilder::InstantiateNamed(std::string_view path, std::string_view name, Scene& scene,
                                               glm::vec2 position, float rotation) {
    // Name and rotation are written into the Blueprint, so Build applies them like authored
    // values. The rotation always replaces the template's, even when it is 0; an empty name leaves
    // the template's own.
    Blueprint blueprint = FromTemplate(*this, *Load(path));
    if (!name.empty()) blueprint.name = std::string(name);
    blueprint.rotation = rotation;
    return Place(blueprint, scene, nullptr, position);
}

void TemplateBuilder::Check(std::string_view path) { BuildDetached(FromTemplate(*this, *Load(path))); }

namespace {

// Copies components and authored fields out of the Blueprint without making any object. Keys and
// types were checked by the merge, but required fields, values and references are not, as those
// are met only in Build and Resolve.
TemplateOutline OutlineOf(const Blueprint& blueprint, bool wholeTree) {
    TemplateOutline outline;
    outline.name = blueprint.name;
    for (const auto& authored : blueprint.components) {
        TemplateOutline::Component& component = outline.components.emplace_back();
        component.schema = authored.schema;
        for (const auto& [key, value] : authored.fields) component.fields.emplace_back(key, value.value);
    }
    if (wholeTree)
        for (const Blueprint& child : blueprint.children) outline.children.push_back(OutlineOf(child, true));
    return outline;
}

}  // namespace

TemplateOutline TemplateBuilder::Outline(std::string_view path) {
    // The root alone, without its children.
    return OutlineOf(FromTemplate(*this, *Load(path)), false);
}

TemplateOutline TemplateBuilder::OutlineTree(std::string_view path) {
    return OutlineOf(FromTemplate(*this, *Load(path)), true);
}

TemplateOutline TemplateBuilder::OutlineEntry(const nlohmann::json& entry, std::string_view file,
                                              std::string_view place) {
    Blueprint blueprint = Merger(*this).FromEntry(entry, Origin{std::string(file), std::string(place)});
    if (blueprint.name.empty()) blueprint.name = std::string(place);
    return OutlineOf(blueprint, true);
}

void TemplateBuilder::CheckEntry(const nlohmann::json& entry, std::string_view file, std::string_view place) {
    Blueprint blueprint = Merger(*this).FromEntry(entry, Origin{std::string(file), std::string(place)});
    // Named as in InstantiateEntry, so a check builds the same tree that a load would.
    if (blueprint.name.empty()) blueprint.name = std::string(place);
    BuildDetached(blueprint);
}

}  // namespace engine
