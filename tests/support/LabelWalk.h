#pragma once
// Reads every label on screen as a player would: each one fits its box, nothing covers it or
// touches another label, and its colour stands out 4.5:1 (WCAG AA) from what is drawn behind it.
// "Behind it" comes from a frame drawn with the labels taken out; a wide dark or light outline round
// the letters counts as their background (a halo), as WCAG reads it.
// checkControls reads the controls the same way: each one, with all it draws (its label, icon, the
// AD badge leaning over its corner), stands clear of every other, or two read as one.

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace mr::test {

inline float relativeLuminance(glm::vec3 c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float contrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class LabelWalk {
public:
    static constexpr float kMinContrast = 4.5f;

    explicit LabelWalk(Engine& engine, Renderer* renderer) : engine_(engine), renderer_(renderer) {}

    // Checks what is on screen now; each problem is a line naming the label and `where`.
    std::vector<std::string> check(const std::string& where) {
        std::vector<std::string> problems;
        std::vector<Drawn> drawn;
        int order = 0;
        for (ui::Canvas* c : ui::UiSystem::of(engine_).rootCanvases())
            collect(c->gameObject(), 1.0f, order, drawn, ui::Rect{{-1e9f, -1e9f}, {1e9f, 1e9f}});
        std::vector<Drawn*> labels;
        for (Drawn& d : drawn)
            if (d.text && !d.text->visibleText().empty() && d.alpha >= 0.05f && !d.ink.empty())
                labels.push_back(&d);

        // The frame without the labels: what each one is read against.
        std::optional<Image> behind;
        if (renderer_) {
            for (Drawn* l : labels) l->text->setEnabled(false);
            engine_.tick(1.0f / 60.0f);
            behind = renderer_->captureFrame();
            for (Drawn* l : labels) l->text->setEnabled(true);
            engine_.tick(1.0f / 60.0f);
        }
        const glm::vec2 screen(engine_.screen().width, engine_.screen().height);
        for (Drawn* l : labels) {
            const std::string name = where + ": \"" + l->text->visibleText() + "\" (" + path(l->object) + ")";
            if (behindModal(*l, drawn, screen)) continue;
            ui::TextLayout layout = l->text->layout();
            if (!layout.fits && !l->clipped) problems.push_back(name + " does not fit its box");
            const ui::Rect box = l->rect;
            const ui::Rect ink = l->ink;
            // Accents and descenders may reach a little past the line box, and a bold face's drawn
            // letters run a few per cent wider than their advances; more than that leaves the box.
            const float slack = std::max(2.0f, ink.height() * 0.25f);
            const float side = std::max(2.0f, ink.width() * 0.03f);
            if (!l->clipped && (ink.min.x < box.min.x - side || ink.max.x > box.max.x + side ||
                                ink.min.y < box.min.y - slack || ink.max.y > box.max.y + slack))
                problems.push_back(name + " leaves its box");
            if (ink.min.x < 0 || ink.min.y < 0 || ink.max.x > screen.x || ink.max.y > screen.y)
                problems.push_back(name + " leaves the screen");
            for (Drawn* other : labels)
                if (other != l && other->order > l->order && !behindModal(*other, drawn, screen) &&
                    overlap(ink, other->ink))
                    problems.push_back(name + " overlaps the label \"" + other->text->visibleText() + "\"");
            for (const Drawn& d : drawn)
                if (!d.text && d.order > l->order && d.alpha >= 0.05f && !isAncestor(d.object, l->object) &&
                    !coversScreen(d, screen) && overlap(ink, d.rect))
                    problems.push_back(name + " is covered by " + path(d.object));
            if (behind) {
                const float c = contrast(*l, *behind);
                if (c < kMinContrast) {
                    std::ostringstream s;
                    s.precision(2);
                    s << std::fixed << name << " reads at " << c << ":1 against what is behind it";
                    problems.push_back(s.str());
                }
            }
        }
        return problems;
    }

    // Pixels of clear screen between two controls, at the least.
    static constexpr float kMinGap = 4.0f;

    // Checks the controls on screen now; each problem is a line naming both controls and `where`.
    std::vector<std::string> checkControls(const std::string& where) {
        std::vector<Drawn> drawn;
        int order = 0;
        for (ui::Canvas* c : ui::UiSystem::of(engine_).rootCanvases())
            collect(c->gameObject(), 1.0f, order, drawn, ui::Rect{{-1e9f, -1e9f}, {1e9f, 1e9f}});
        const glm::vec2 screen(engine_.screen().width, engine_.screen().height);
        struct Control {
            GameObject* object;
            ui::Rect box;
            int order;  // of its first piece
        };
        std::vector<Control> controls;
        for (const Drawn& d : drawn) {
            if (d.alpha < 0.05f || behindModal(d, drawn, screen)) continue;
            GameObject* owner = controlOf(d.object);
            if (!owner) continue;
            auto it = std::find_if(controls.begin(), controls.end(),
                                   [&](const Control& c) { return c.object == owner; });
            const ui::Rect r = d.text ? d.ink : d.rect;
            if (r.empty()) continue;
            if (it == controls.end())
                controls.push_back({owner, r, d.order});
            else
                it->box = ui::Rect{glm::min(it->box.min, r.min), glm::max(it->box.max, r.max)};
        }
        // One control drawn wholly over another stands in for it (a FREE offer over the price it
        // replaces): the one under it is not on the screen.
        std::erase_if(controls, [&](const Control& under) {
            return std::any_of(controls.begin(), controls.end(), [&](const Control& over) {
                return over.order > under.order && !isAncestor(under.object, over.object) &&
                       over.box.intersect(under.box).size() == under.box.size();
            });
        });
        std::vector<std::string> problems;
        const glm::vec2 half(kMinGap * 0.5f);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control& a = controls[i];
                const Control& b = controls[j];
                if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
                const ui::Rect ga{a.box.min - half, a.box.max + half};
                const ui::Rect gb{b.box.min - half, b.box.max + half};
                if (overlap(ga, gb))
                    problems.push_back(where + ": " + path(a.object) + " touches " + path(b.object));
            }
        return problems;
    }

private:
    struct Drawn {
        GameObject* object = nullptr;
        ui::Text* text = nullptr;
        ui::Rect rect, ink;
        float alpha = 1.0f;    // the colour's alpha with every fade above it
        int order = 0;         // draw order: later is on top
        bool clipped = false;  // a scroll view's mask cuts part of it off
    };

    // clip: what the masks above let show; what they hide is not on the screen.
    void collect(GameObject& o, float alpha, int& order, std::vector<Drawn>& out, ui::Rect clip) {
        if (!o.activeSelf() || o.isDestroyed()) return;
        if (auto* g = o.getComponent<ui::CanvasGroup>(); g && g->enabled())
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        if (alpha <= 0.0f) return;
        auto* rt = o.getComponent<ui::RectTransform>();
        if (rt) {
            const ui::Rect whole = rt->worldRect();
            for (const auto& c : o.components()) {
                auto* graphic = dynamic_cast<ui::Graphic*>(c.get());
                if (!graphic || !graphic->enabled()) continue;
                Drawn d{.object = &o,
                        .text = nullptr,
                        .rect = whole.intersect(clip),
                        .ink = {},
                        .alpha = alpha * graphic->color.a,
                        .order = order++,
                        .clipped = false};
                if (auto* t = dynamic_cast<ui::Text*>(graphic)) {
                    d.text = t;
                    const ui::Rect ink = rt->screenBounds(t->layout().ink);
                    d.ink = ink.intersect(clip);
                    d.clipped = d.ink.width() < ink.width() - 0.5f || d.ink.height() < ink.height() - 0.5f;
                }
                if (d.rect.empty()) continue;
                out.push_back(d);
            }
            if (o.getComponent<ui::Mask>()) clip = clip.intersect(whole);
        }
        for (const auto& child : o.children()) collect(*child, alpha, order, out, clip);
    }

    static bool overlap(const ui::Rect& a, const ui::Rect& b) {
        const ui::Rect i = a.intersect(b);
        return i.width() > 0.5f && i.height() > 0.5f;
    }
    static bool coversScreen(const Drawn& d, glm::vec2 screen) {
        return d.rect.min.x <= 1 && d.rect.min.y <= 1 && d.rect.max.x >= screen.x - 1 &&
               d.rect.max.y >= screen.y - 1;
    }
    // A label under a full-screen shade or screen drawn later is not on the screen the player reads.
    static bool behindModal(const Drawn& l, const std::vector<Drawn>& drawn, glm::vec2 screen) {
        for (const Drawn& d : drawn)
            if (!d.text && d.order > l.order && d.alpha >= 0.3f && coversScreen(d, screen) &&
                !isAncestor(d.object, l.object))
                return true;
        return false;
    }
    // The nearest button at or above o: the control a drawn piece belongs to.
    static GameObject* controlOf(GameObject* o) {
        for (GameObject* p = o; p; p = p->parent())
            if (auto* b = p->getComponent<ui::Button>(); b && b->enabled()) return p;
        return nullptr;
    }
    static bool isAncestor(const GameObject* a, const GameObject* o) {
        for (const GameObject* p = o; p; p = p->parent())
            if (p == a) return true;
        return false;
    }
    static std::string path(const GameObject* o) {
        std::string p = o->name();
        for (const GameObject* q = o->parent(); q; q = q->parent()) p = q->name() + "/" + p;
        return p;
    }
    static glm::vec3 rgbOf(uint32_t rgba) {
        return glm::vec3(static_cast<float>((rgba >> 24) & 0xFF), static_cast<float>((rgba >> 16) & 0xFF),
                         static_cast<float>((rgba >> 8) & 0xFF)) /
               255.0f;
    }
    // The halo a wide, opaque outline puts round the letters, if the label has one.
    static const ui::Outline* halo(const Drawn& l) {
        auto* o = l.object->getComponent<ui::Outline>();
        if (!o || !o->enabled() || o->effectColor.a < 0.9f) return nullptr;
        return std::abs(o->effectDistance.x) >= 3.0f ? o : nullptr;
    }
    // The worst reading among the label's colours (its own and any tagged ones) against the tenth
    // percentile of the pixels behind its letters.
    float contrast(const Drawn& l, const Image& behind) const {
        std::vector<glm::vec4> colors{l.text->color};
        for (const auto& g : l.text->layout().glyphs)
            if (g.tagged) colors.push_back(g.color);
        std::vector<glm::vec3> backs;
        if (const ui::Outline* o = halo(l)) {
            backs.push_back(glm::vec3(o->effectColor));
        } else {
            const int x0 = std::max(0, static_cast<int>(l.ink.min.x)),
                      x1 = std::min(behind.width - 1, static_cast<int>(l.ink.max.x));
            const int y0 = std::max(0, static_cast<int>(l.ink.min.y)),
                      y1 = std::min(behind.height - 1, static_cast<int>(l.ink.max.y));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) backs.push_back(rgbOf(behind.pixel(x, behind.height - 1 - y)));
        }
        if (backs.empty()) return 21.0f;
        float worst = 21.0f;
        for (glm::vec4 c : colors) {
            const float a = std::clamp(c.a * (l.alpha / std::max(l.text->color.a, 1e-3f)), 0.0f, 1.0f);
            std::vector<float> ratios;
            ratios.reserve(backs.size());
            for (glm::vec3 b : backs) ratios.push_back(contrastRatio(glm::mix(b, glm::vec3(c), a), b));
            std::sort(ratios.begin(), ratios.end());
            worst = std::min(worst, ratios[ratios.size() / 10]);
        }
        return worst;
    }

    Engine& engine_;
    Renderer* renderer_;
};

}  // namespace mr::test
