#pragma once
// A mark that follows a value in steps of a margin: Execute answers true each time the value has
// moved a whole margin from the mark (the boost label refreshes once per second this way).

namespace mr {

struct ValueInterpolater {
    float m_value = 0.0f;
    float m_margin = 1.0f;

    ValueInterpolater() = default;
    ValueInterpolater(float value, float margin) : m_value(value), m_margin(margin) {}

    bool Execute(float value) {
        if (value >= m_value + m_margin) {
            m_value += m_margin;
            return true;
        }
        if (value <= m_value - m_margin) {
            m_value -= m_margin;
            return true;
        }
        return false;
    }
};

}  // namespace mr
