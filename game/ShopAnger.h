// The shops turning on the players: every living shopkeeper of the level
// becomes hostile at once and nothing is for sale any more. Hurting a
// shopkeeper or his goods, theft, blasting shop property and the rest of the
// shop rules of every subsystem call it; the reason picks what the shopkeeper
// says.
#pragma once

#include <cstdint>

class EntityList;

// What made the shops angry, by the message it shows.
enum AngerReason : int32_t {
    ANGER_SILENT = -1,    // no message (a shopkeeper already hunting)
    ANGER_YOULL_PAY = 0,  // "IDS_SHOPMSG_YOULLPAY": a shopkeeper hurt, frozen or crushed
    ANGER_THIEF = 1,      // "IDS_SHOPMSG_THIEF": goods taken out of the shop
    ANGER_TERRORIST = 2,  // "IDS_SHOPMSG_TERRORIST": shop property blown up
    ANGER_ONLY_I = 3,     // "IDS_SHOPMSG_ONLYI": goods damaged
};

// Turns every living shopkeeper on the players; every other entity stops being
// for sale. Once per level (nothing while the shops are already angry). A
// reason outside the list shows "IDS_SHOPMSG_YOULLPAY".
void AngerShopkeepers(EntityList& list, int32_t reason);
