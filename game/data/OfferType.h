#pragma once
// The kinds of offer dialog; each has its own layout and bundle. Values are fixed
// (4, 5 and 11..13 are never opened).
enum class OfferType : int {
    UNLOCK_ROLE_3 = 0,
    ADD_STEP = 1,
    GIFT_ENERGY = 2,
    GIFT_SKILL = 3,
    GIFT_GOLD = 6,
    UNLOCK_ROLE_2 = 7,
    GIFT_BIG = 8,
    GIFT_NEW = 9,
    GIFT_ITEM = 10,
};
