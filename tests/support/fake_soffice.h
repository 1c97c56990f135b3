#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A stand-in for LibreOffice's soffice: a shell script in `folder` that records its arguments
// and then behaves as asked. It finds the output folder and the input file in its arguments as
// soffice does and writes "<input without extension>.pdf" there.
class FakeSoffice {
public:
    enum class Behaviour {
        writePdf,         // the given PDF, exit code 0
        writePdfAndFail,  // the given PDF, exit code 3
        writeNothing,     // exit code 0 without output
        hang,             // starts a child, records both process ids, waits for ever
    };

    FakeSoffice(const QString& folder, Behaviour behaviour, const QByteArray& pdf = {});

    const QString& path() const { return m_path; }
    // Whether it was started at all.
    bool ran() const;
    QStringList arguments() const;
    // The output folder it was given.
    QString outputFolder() const;
    // hang: the script's own process id and its child's, once both are written.
    QList<qint64> processIds() const;

    // True once the process has ended (a zombie counts as ended).
    static bool processGone(qint64 pid);

private:
    QString m_record;
    QString m_path;
};
