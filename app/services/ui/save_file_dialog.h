#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks where a file the program made is to be kept: the host's file dialog (the system's own
// where the program runs without the host), opening in the user's Documents folder with the
// file's name filled in. A test answers in the dialog's place.
class SaveFileDialog {
public:
    struct Request {
        QString title;
        // The file's name as offered; its extension names the type the dialog shows.
        QString suggestedName;
    };
    using Answer = std::function<std::optional<QString>(QWidget* parent, const Request& request)>;

    // The chosen path, with the offered name's extension added when the user left it out;
    // nothing when the user cancels.
    static std::optional<QString> ask(QWidget* parent, const Request& request);

    // Answers in the dialog's place from now on; null brings the dialog back.
    static void replace(Answer answer);
};
