#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

class QPushButton;

// The filled "Kaydet" button with its save icon at the foot of an editor's form.
QPushButton* createSaveButton(QWidget* parent,
                              const QString& objectName = QStringLiteral("saveButton"),
                              int minimumHeight = 48);

// While a save runs its buttons are disabled and say "Kaydediliyor..."; after it they say
// "Kaydet" again.
void showSaving(const QList<QPushButton*>& buttons, bool saving);

// A failed save: its reason shows on the page and the buttons say "Kaydet" again.
void showSaveFailed(QWidget* page, const QList<QPushButton*>& buttons, std::exception_ptr failure);

// Runs an editor's write while its buttons show the running save. The stored record; nothing
// when the page went meanwhile, or when the write failed (see showSaveFailed): the page keeps
// its input.
template <typename T>
QCoro::Task<std::optional<T>> saveShowingProgress(QWidget* page, QList<QPushButton*> buttons,
                                                  QCoro::Task<T> write)
{
    const QPointer<QWidget> alive(page);
    showSaving(buttons, true);
    std::optional<T> stored;
    std::exception_ptr failure;
    try {
        stored = co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) {
        co_return std::nullopt;
    }
    if (failure) {
        showSaveFailed(page, buttons, failure);
        co_return std::nullopt;
    }
    co_return stored;
}
