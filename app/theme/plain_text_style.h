#pragma once

#include <QProxyStyle>

class QApplication;

// The desktop's own style, except that every label shows its text as it was typed: names,
// notes and titles come from users, and "<b>" in a firm's name is part of the name. A label
// whose text is the program's own markup (a link, a coloured span) says so with
// setTextFormat(Qt::RichText) and escapes whatever user text it embeds. Message boxes, input
// dialogs and tool tips are made of labels too.
class PlainTextStyle : public QProxyStyle {
public:
    // Makes it the application's style, once; later calls leave it in place.
    static void install(QApplication& application);

    // A button is no label: it reads "&" as the mark of its Alt key and hides it. A button
    // showing what a user typed (a name, a category, a checklist line) is given this text,
    // each "&" doubled, so it shows as typed and takes no Alt key from it.
    static QString buttonText(const QString& typed);

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};
