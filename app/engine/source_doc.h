#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One PDF read for the intake: its file name, its bytes and the trimmed text of each page.
class SourceDoc {
public:
    // A page with fewer non-blank characters than this has no usable text layer.
    static constexpr int kMinTextCharacters = 10;

    QString name;
    QByteArray bytes;
    QStringList pageTexts;
    // Why the pages could not be read, naming the file; empty when they were. Such a file is
    // kept as one page without text, to be stored whole.
    QString unreadable;

    // True when no page carries text (also for a document without pages).
    bool looksScanned() const;

    static bool pageLooksEmpty(const QString& text);
};
