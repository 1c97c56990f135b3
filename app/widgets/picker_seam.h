#pragma once

#include <functional>
#include <optional>
#include <utility>

class QWidget;

// The system dialog a page asks for a file or folder, which a test answers in its place: one
// seam for each such dialog, kept by the page's file.
template <typename Result>
class PickerSeam {
public:
    using Picker = std::function<std::optional<Result>(QWidget* parent)>;

    explicit PickerSeam(Picker system) : m_system(std::move(system)) {}

    // Answers in the dialog's place from now on; null brings the dialog back.
    void replace(Picker picker) { m_replacement = std::move(picker); }
    // The replacement's answer where there is one, else the dialog's; nothing when cancelled.
    std::optional<Result> pick(QWidget* parent) const
    {
        return m_replacement ? m_replacement(parent) : m_system(parent);
    }

private:
    Picker m_system;
    Picker m_replacement;
};
