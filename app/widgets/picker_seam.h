#pragma once

#include <functional>
#include <optional>
#include <utility>

class QWidget;

// The system dialog a page asks for a file or folder, which a test answers in its place: one
// seam for each such dialog, kept by the page's file. A dialog asked with more than its parent
// (the extensions it offers) names their types after the result's.
template <typename Result, typename... Args>
class PickerSeam {
public:
    using Picker = std::function<std::optional<Result>(QWidget* parent, Args... args)>;

    explicit PickerSeam(Picker system) : m_system(std::move(system)) {}

    // Answers in the dialog's place from now on; null brings the dialog back.
    void replace(Picker picker) { m_replacement = std::move(picker); }
    // The replacement's answer where there is one, else the dialog's; nothing when cancelled.
    std::optional<Result> pick(QWidget* parent, Args... args) const
    {
        return m_replacement ? m_replacement(parent, args...) : m_system(parent, args...);
    }

private:
    Picker m_system;
    Picker m_replacement;
};
