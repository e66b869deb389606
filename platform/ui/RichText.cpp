/*
 * Splits marked-up text into runs of one style each, understanding colour, bold and size tags.
 * parseRichText scans from one angle bracket to the next and keeps the open tags on a stack, from
 * which the style of each piece of text is worked out. A tag it can't use stays in the output as
 * plain text, so malformed input never fails. stripRichText runs the same parser and joins the
 * text of the runs, so it removes exactly the tags that parsing would apply.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace mr::ui {
namespace {
struct NamedColor {
    const char* name;
    uint32_t rgba;
};
// Names must be lower case, because parseColor lowers its input before comparing. Values hold red
// in the top byte and alpha in the lowest.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},    {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},
    {"grey", 0x808080FF},    {"gray", 0x808080FF},     {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},   {"navy", 0x000080FF},      {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},  {"purple", 0x800080FF},   {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},    {"white", 0xFFFFFFFF},    {"yellow", 0xFFFF00FF},
};

glm::vec4 fromHex(uint32_t v) {
    return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
            (v & 0xFF) / 255.0f};
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // The length check keeps a single quote character from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { Color, Bold, Size };
struct Open {
    TagKind kind;
    glm::vec4 color;
    bool bold;
    float size;
};
}  // namespace

// Takes six or eight hex digits after a hash, or a colour name in any case, with or without
// quotes. Anything else gives nullopt, which leaves the tag visible as text.
std::optional<glm::vec4> parseColor(std::string_view value) {
    value = unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Checked up front because strtoul would quietly stop at the first bad character and
        // return what it had read so far.
        if (!std::all_of(hex.begin(), hex.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        uint32_t v = static_cast<uint32_t>(std::strtoul(std::string(hex).c_str(), nullptr, 16));
        // Six digits carry no alpha, so they move up a byte and become opaque: FF8000 turns into
        // FF8000FF.
        if (hex.size() == 6) v = (v << 8) | 0xFF;
        return fromHex(v);
    }
    const std::string name = lower(value);
    for (const auto& n : kNamed)
        if (name == n.name) return fromHex(n.rgba);
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const glm::vec4& baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    auto current = [&]() {
        TextRun r;
        r.color = baseColor;
        r.bold = baseBold;
        // Runs from the outermost tag to the innermost, so the latest colour or size wins.
        for (const Open& o : stack) {
            if (o.kind == TagKind::Color) r.color = o.color;
            if (o.kind == TagKind::Bold) r.bold = true;
            if (o.kind == TagKind::Size) r.size = o.size;
        }
        return r;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun style = current();
        // Text in an unchanged style joins the previous run, so a literal tag or an empty bold
        // pair doesn't split it.
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().size == style.size) {
            runs.back().text += piece;
            return;
        }
        style.text = std::string(piece);
        runs.push_back(std::move(style));
    };
    // Closes the innermost open tag of that kind; false when none is open.
    auto close = [&](TagKind kind) {
        for (size_t i = stack.size(); i-- > 0;)
            if (stack[i].kind == kind) {
                // Erasing from the middle allows crossed tags: closing bold while a later colour
                // is open ends the bold and keeps the colour.
                stack.erase(stack.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos) {
            // Without a closing bracket the rest can't hold a tag, so it is all text.
            append(text.substr(lt));
            break;
        }
        const std::string_view body = text.substr(lt + 1, gt - lt - 1);
        if (body.find('<') != std::string_view::npos) {  // a lone '<' before a real tag
            // Only the bracket itself is output and the scan resumes right after it, so in "a < b"
            // followed by a bold tag the tag still works.
            append("<");
            i = lt + 1;
            continue;
        }
        const std::string_view tag = text.substr(lt, gt - lt + 1);
        const std::string name = lower(body.substr(0, body.find('=')));
        const std::string_view value =
            body.find('=') == std::string_view::npos ? std::string_view{} : body.substr(body.find('=') + 1);
        bool handled = false;
        if (name == "color" && !value.empty()) {
            if (auto c = parseColor(value)) {
                stack.push_back({TagKind::Color, *c, false, 0.0f});
                handled = true;
            }
        } else if (name == "b" && value.empty() && body == "b") {
            stack.push_back({TagKind::Bold, {}, true, 0.0f});
            handled = true;
        } else if (name == "size" && !value.empty()) {
            const std::string v(unquote(value));
            char* end = nullptr;
            const float size = std::strtof(v.c_str(), &end);
            // The number must use up the whole value: 20 is accepted, 20px is not. An empty quoted
            // value parses as 0 and fails the size test.
            if (end && *end == 0 && size > 0.0f) {
                stack.push_back({TagKind::Size, {}, false, size});
                handled = true;
            }
        } else if (body == "/color") {
            handled = close(TagKind::Color);
        } else if (body == "/b") {
            handled = close(TagKind::Bold);
        } else if (body == "/size") {
            handled = close(TagKind::Size);
        }
        // Also reached by a closing tag that has no matching open one.
        if (!handled) append(tag);
        i = gt + 1;
    }
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    // The colour and weight passed here don't matter, as only the text is kept.
    for (const auto& r : parseRichText(text, glm::vec4(1.0f), false)) out += r.text;
    return out;
}

}  // namespace mr::ui
