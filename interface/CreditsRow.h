// The credits: one row per role, each with the names credited for it and the
// page it shows on. UserInterface::BuildCredits fills UserInterface::credits
// from the table below at start-up and again after a language change; the
// credits page of help and options and the end credits show the rows of one
// page at a time.
#pragma once

#include <cstdint>
#include <span>

constexpr int kCreditsRowCapacity = 45;
constexpr int kCreditsRowsFilled = 41;
constexpr int kCreditsPageCount = 21;  // pages 0..20
constexpr int kCreditsRoleLength = 128;
constexpr int kCreditsNamesLength = 512;
constexpr wchar_t kCreditsNameSeparator = L'*';  // one name per line when shown

struct CreditsRow {
    wchar_t role[kCreditsRoleLength] = {};
    wchar_t names[kCreditsNamesLength] = {};  // names split by '*'; may be empty
    int32_t page = 0;                         // 0..20
};

// One row of the built-in table. The role is either a string key looked up in
// the current language (roleKey) or a literal text (roleText); the names are
// either literal or the text of namesKey.
struct CreditsRowDef {
    const wchar_t* roleKey;   // an IDS_CREDITS_ key, or null for a literal role
    const wchar_t* roleText;  // the literal role when roleKey is null
    const wchar_t* names;     // literal names, '*'-separated; null or empty: none
    const wchar_t* namesKey;  // names looked up as a string instead, or null
    int32_t page;
};

// The 41 rows in order.
std::span<const CreditsRowDef> CreditsTable();
