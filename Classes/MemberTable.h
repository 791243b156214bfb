#pragma once
// The layout-bound members of a screen, as a table: each row names a member as the layout does, the
// line its check names (see BindingAssert.h) and the member itself, and one function binds whichever
// member the layout names.

#include "BindingAssert.h"

#include <stage/core/Ref.h>

#include <span>
#include <string>

template <class Owner> struct BoundMember {
    const char* name;
    int line;
    void (*bind)(Owner& owner, stage::Ref* value, const char* sourceFile, int line);
};

template <class MemberPointer> struct MemberOwner;
template <class Owner, class Value> struct MemberOwner<Value Owner::*> { using type = Owner; };

/// The row of the member `Member`, e.g. `boundMember<&TopBar::m_levelLabel>("m_levelLabel", 33)`.
template <auto Member>
constexpr BoundMember<typename MemberOwner<decltype(Member)>::type> boundMember(const char* name, int line) {
    using Owner = typename MemberOwner<decltype(Member)>::type;
    return {name, line, [](Owner& owner, stage::Ref* value, const char* sourceFile, int checkLine) {
                bindChecked(owner.*Member, value, sourceFile, checkLine);
            }};
}

/// Binds `value` to the member of `owner` that `name` names in `members`, checked as `bindChecked`
/// does. False when `target` is not `owner` or no row has the name: the reader then asks elsewhere.
template <class Owner>
bool bindByTable(Owner& owner, std::span<const BoundMember<Owner>> members, stage::Ref* target,
                 const std::string& name, stage::Ref* value, const char* sourceFile) {
    if (target != &owner) return false;
    for (const BoundMember<Owner>& member : members) {
        if (name == member.name) {
            member.bind(owner, value, sourceFile, member.line);
            return true;
        }
    }
    return false;
}
