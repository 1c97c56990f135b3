#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class FloatingActionButton;
class LoadingStack;
class QVBoxLayout;

// A page that brings records in from a file: its title over a stack of its steps (the spinner
// among them), and "İçe Aktar" at the lower right corner, whose click runs commit(). After a
// completed import the page says what it stored, tells `finished(true)` once and closes itself.
// A press whose write ends while the window is kept in the tray ends all the same: the page
// comes back usable, or is gone when the import was completed.
class ImportPage : public QWidget {
    Q_OBJECT
public:
    bool isSaving() const;
    // "İçe Aktar".
    virtual QCoro::Task<> commit() = 0;

signals:
    // Sent once, as the page closes itself after a completed import.
    void finished(bool imported);

protected:
    // "İçe Aktar" is named `commitName`.
    ImportPage(const QString& objectName, const QString& title, const QString& commitName,
               QWidget* parent);

    LoadingStack* steps() const { return m_steps; }
    FloatingActionButton* commitButton() const { return m_commitButton; }
    // A step of the stack whose column keeps room under its last row for "İçe Aktar".
    QVBoxLayout* addRowsStep(QWidget*& step);
    // "İçe Aktar" shows the saving, and `rows` take no input meanwhile.
    void setSaving(bool saving, QWidget* rows);
    // After the write of a press: false when `self` (this page) was taken away meanwhile;
    // otherwise the saving ends, also in a window hidden to the tray, which would else come
    // back with the page busy for good.
    bool endSaving(const QPointer<QWidget>& self, QWidget* rows);
    // Says `summary`, tells finished(true) and closes the page.
    void finishImport(const QString& summary);

private:
    LoadingStack* m_steps;
    FloatingActionButton* m_commitButton;
};
