#pragma once
// The start-up hook: on its first frame it starts the menu music and, once the first map has
// loaded, picks the graphics quality by the device's memory on a fresh profile and applies the
// stored settings.

#include <functional>

#include "platform/core/Component.h"

namespace mr {

class StartUp : public Component {
public:
    // The device's memory in MB; replaceable so tests can pretend to be another phone.
    std::function<int()> systemMemorySize = SystemMemoryMB;

    // 2 ("LOW") below 4000 MB, 1 ("MEDIUM") below 6000 MB, 0 ("HIGH") from 6000 MB.
    static int QualityForMemory(int megabytes);
    // Physical memory of this machine in MB (sysconf); 0 when the system will not say.
    static int SystemMemoryMB();

    void start() override;
};

}  // namespace mr
