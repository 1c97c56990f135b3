#pragma once

#include <QString>

#include <optional>

class LinkChoice;

// What a choice says of the records it could not read.
inline const QString kPersonsUnread = QStringLiteral("Kişiler okunamadı");
inline const QString kProjectsUnread = QStringLiteral("Projeler okunamadı");
inline const QString kMaterialsUnread = QStringLiteral("Malzemeler okunamadı");
inline const QString kDocumentsUnread = QStringLiteral("Belgeler okunamadı");

// Says at `choice` that the records it offers could not be read, so that an empty list is not
// taken for none: the placeholder `unreadText` ("Projeler okunamadı") and, right under the
// choice, a hint named `<choice>ReadError` with `unreadText: reason`. No reason gives the choice
// its own placeholder back and hides the hint.
void markChoiceUnread(LinkChoice* choice, const QString& unreadText,
                      const std::optional<QString>& reason);
