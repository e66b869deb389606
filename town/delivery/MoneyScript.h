#pragma once
// A paper bill of the delivery district: its value, and whether it has been handed over.

#include "platform/core/Component.h"

namespace mr {

class MoneyScript : public Component {
public:
    float cashValue = 0.0f;
    bool cashOutofHand = false;
};

}  // namespace mr
