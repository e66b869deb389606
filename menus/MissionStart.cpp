/*
 * Shows the mission-start panel with a message's texts, and on the start button sets the time
 * scale to 1 and hides the panel. Show does not touch the time scale itself.
 */
#include "menus/MissionStart.h"

#include <cmath>

#include "menus/MenuCommon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mr {

void MissionStart::start() {
    if (ui::Button* b = startButton.get()) {
        b->onClick.removeAllListeners();
        // The listener holds a reference rather than this, so a click after the component is gone
        // does nothing.
        Ref<MissionStart> self = ref<MissionStart>();
        b->onClick.addListener([self] {
            if (MissionStart* m = self.get()) m->OnStartClick();
        });
    }
}

void MissionStart::OnStartClick() {
    engine().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

std::string MissionStart::formatTime(float seconds) {
    // Negative times count as 0 and fractions are dropped. 3665.9 s is 61 minutes and 5 seconds,
    // shown as "01 : 05".
    const long long total = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
    // Minutes of the time span (hours are not shown), as the "mm : ss" of a span would be.
    return format00((total / 60) % 60) + " : " + format00(total % 60);
}

void MissionStart::Show(const StartMessage& message) {
    gameObject().setActive(true);
    if (ui::Text* t = Detail.get()) t->text = message.detail;
    if (ui::Text* t = title.get()) t->text = message.title;
    if (ui::Text* t = enemy.get()) t->text = format00(static_cast<long long>(message.enemy));
    if (ui::Text* t = time.get()) t->text = formatTime(message.time);
}

}  // namespace mr
