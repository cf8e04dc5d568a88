/*
 * Reports required fields left unset by writing each one to JSON and judging the result. Run
 * matches the components of each non-template file against the declarations in ctx.required. IdsOf
 * supplies the ids the field's codec writes for references, and Unset decides whether the written
 * value is empty.
 */
#include "validator/RequiredCheck.h"

#include <nlohmann/json.hpp>

#include "platform/object/SceneObject.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/Registry.h"

namespace dino::validate {

namespace {

// Every object and component of the file gets an id, so a reference to any of them writes as one
// and only an unset reference writes as null.
WriteContext IdsOf(const DataFileInfo& f) {
    WriteContext w;
    for (const ObjectInfo& o : f.objects) {
        // One shared, non-empty id is enough: Unset never looks at which object is meant.
        w.ids[o.object] = "set";
        for (const auto& c : o.object->components()) w.ids[c.get()] = "set";
    }
    return w;
}

// Numbers and booleans count as set, so 0 and false pass, as does a list of one null.
bool Unset(const nlohmann::json& j) {
    return j.is_null() || (j.is_string() && j.get<std::string>().empty()) || (j.is_array() && j.empty());
}

}  // namespace

void RequiredCheck::Run(CheckContext& ctx) {
    for (const DataFileInfo& f : ctx.index.files()) {
        if (!f.templatePath.empty()) continue;
        WriteContext ids = IdsOf(f);
        for (const ObjectInfo& o : f.objects)
            for (const auto& c : o.object->components())
                for (const RequiredDecl& d : ctx.required) {
                    const TypeInfo* declared = Registry::Find(d.className);
                    // A declaration in a base class binds derived components too; a class the
                    // registry lacks is skipped without a finding.
                    if (!c->type() || !declared || !c->type()->IsA(*declared)) continue;
                    const FieldInfo* field = c->type()->FindField(d.field);
                    const std::string where = f.Where(o) + " " + c->type()->name() + "." + d.field;
                    // Must come before the write below, which dereferences field.
                    if (!field) {
                        ctx.Add(NameKind::RequiredField, d.field, where,
                                "declared required at " + d.where() +
                                    " but not registered, so no scene can set it");
                        continue;
                    }
                    nlohmann::json value;
                    field->codec->Write(field->address(*c), value, ids);
                    if (Unset(value))
                        ctx.Add(NameKind::RequiredField, d.field, where,
                                "left unset (" + d.where() + " declares it required)");
                }
    }
}

}  // namespace dino::validate
