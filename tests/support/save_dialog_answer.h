#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

#include "services/ui/save_file_dialog.h"
#include "utils/app_paths.h"

// The save dialog answered in the user's place while this lives: each file the program offers
// is kept under the name offered in `folder` (the user's Documents folder, where the dialog
// opens, when none is given), or the dialog is cancelled while `cancel` is set. What was asked
// and where files went are kept for the test. The widget tests' environment hands the dialog to
// the answer living last (answerDialogs).
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(QString folder = {})
        : m_folder(std::move(folder)), m_before(current())
    {
        current() = this;
    }
    ~SaveDialogAnswer() { current() = m_before; }
    SaveDialogAnswer(const SaveDialogAnswer&) = delete;
    SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

    // From now on the save dialog is answered by the answer living last; without one it would
    // wait for a user no test has, so it fails the test and is cancelled.
    static void answerDialogs()
    {
        SaveFileDialog::replace([](QWidget*, const SaveFileDialog::Request& request) {
            if (SaveDialogAnswer* answer = current()) {
                return answer->answer(request);
            }
            ADD_FAILURE() << "a save dialog opened unanswered: "
                          << request.suggestedName.toStdString();
            return std::optional<QString>();
        });
    }

    // The path of the file kept last; empty when none was.
    QString last() const { return saved.isEmpty() ? QString() : saved.constLast(); }

    QList<SaveFileDialog::Request> asked;
    QStringList saved;
    bool cancel = false;
    // A name the user typed in place of the one offered.
    QString answerName;

private:
    static SaveDialogAnswer*& current()
    {
        static SaveDialogAnswer* living = nullptr;
        return living;
    }
    std::optional<QString> answer(const SaveFileDialog::Request& request)
    {
        asked.append(request);
        if (cancel) {
            return std::nullopt;
        }
        const QString folder = m_folder.isEmpty() ? AppPaths::documentsDir() : m_folder;
        const QString path =
            QDir(folder).filePath(answerName.isEmpty() ? request.suggestedName : answerName);
        saved.append(path);
        return path;
    }

    QString m_folder;
    SaveDialogAnswer* m_before;
};
