#pragma once

#include <QPointer>
#include <QWidget>

class ConfirmDialog;
class QHBoxLayout;
class QVBoxLayout;

// Wraps an editor page. While the page is dirty, the user's back action asks first; a close
// that the program makes itself (after saving) is never held back.
class UnsavedChangesGuard : public QWidget {
    Q_OBJECT
public:
    explicit UnsavedChangesGuard(QWidget* child, QWidget* parent = nullptr);
    // Fills `page` edge to edge with a guard around a fresh content widget, whose column
    // without margins the page builds on (column()).
    static UnsavedChangesGuard* fillPage(QWidget* page);

    QWidget* child() const { return m_child; }
    // The child's layout when fillPage made it.
    QVBoxLayout* column() const;
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    // The page's top bar: a back arrow that asks through this guard, and the title
    // ("screenTitle"). Its widgets are made in `content`.
    QHBoxLayout* createTitleBar(const QString& title, QWidget* content);
    // An editor's frame on fillPage's column: the title bar with `barAction` (a "Kaydet"
    // button, or null) at its end, and under it a scrolling page for the fields, which it
    // answers; the page's column has the editors' margins.
    QWidget* addScrollingForm(const QString& title, QWidget* barAction = nullptr);

    // The user's back action: leaves at once when clean, otherwise opens the question and
    // leaves only on "Değişiklikleri kaybet" while the page is still shown.
    void requestBack();
    // The program closes the page itself, without asking.
    void closePage();
    // The question while it is open.
    ConfirmDialog* openDialog() const;

signals:
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_child;
    bool m_dirty = false;
    bool m_closingByProgram = false;
    QPointer<ConfirmDialog> m_dialog;
    QPointer<QWidget> m_watchedWindow;
};
