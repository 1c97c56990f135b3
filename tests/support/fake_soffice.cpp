/*
 * Generates an executable shell script named soffice that stands in for the converter. Each run
 * records its arguments and output folder in files beginning with "record", then acts out the
 * chosen behaviour. The accessors read those files back, so they tell nothing before the script
 * has run, and a later run overwrites what an earlier one left.
 */
#include "support/fake_soffice.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "support/file_fixture.h"

FakeSoffice::FakeSoffice(const QString& folder, Behaviour behaviour, const QByteArray& pdf)
    : m_record(QDir(folder).filePath(QStringLiteral("record"))),
      m_path(QDir(folder).filePath(QStringLiteral("soffice")))
{
    const QString output = QDir(folder).filePath(QStringLiteral("output.pdf"));
    FileFixture::write(output, pdf);
    QString act;
    switch (behaviour) {
    case Behaviour::writePdf:
        act = QStringLiteral("cp '%1' \"$out/$stem.pdf\"\nexit 0\n").arg(output);
        break;
    // Leaves a complete PDF behind yet exits with 3, so the file and the exit code disagree.
    case Behaviour::writePdfAndFail:
        act = QStringLiteral("cp '%1' \"$out/$stem.pdf\"\nexit 3\n").arg(output);
        break;
    case Behaviour::writeNothing:
        act = QStringLiteral("exit 0\n");
        break;
    case Behaviour::hang:
        // Starts a child of its own, so a test can check that both processes end. The ids are
        // written to a temporary name and then moved, so a reader never finds the file half
        // written.
        act = QStringLiteral(
            "sleep 300 &\n"
            "child=$!\n"
            "printf '%s\\n%s\\n' \"$$\" \"$child\" > \"$rec.pids.tmp\"\n"
            "mv \"$rec.pids.tmp\" \"$rec.pids\"\n"
            "wait\n");
        break;
    }
    // The output folder is whatever follows --outdir, and the last argument is taken as the input.
    // For /x/a.b.docx the stem is "a.b", as only the last suffix is cut.
    const QString script = QStringLiteral(
                               "#!/bin/sh\n"
                               "rec='%1'\n"
                               "printf '%s\\n' \"$@\" > \"$rec.args\"\n"
                               "out=''\n"
                               "prev=''\n"
                               "input=''\n"
                               "for a in \"$@\"; do\n"
                               "  if [ \"$prev\" = '--outdir' ]; then out=\"$a\"; fi\n"
                               "  prev=\"$a\"\n"
                               "  input=\"$a\"\n"
                               "done\n"
                               "printf '%s' \"$out\" > \"$rec.outdir\"\n"
                               "name=$(basename \"$input\")\n"
                               "stem=\"${name%.*}\"\n")
                               .arg(m_record) +
                           act;
    FileFixture::write(m_path, script.toUtf8());
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool FakeSoffice::ran() const
{
    // The script writes this file before anything else, so it proves a start, not an end.
    return QFile::exists(m_record + QStringLiteral(".args"));
}

QStringList FakeSoffice::arguments() const
{
    QString text = QString::fromUtf8(FileFixture::read(m_record + QStringLiteral(".args")));
    // Only the final newline goes, so an empty last argument is kept.
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString FakeSoffice::outputFolder() const
{
    return QString::fromUtf8(FileFixture::read(m_record + QStringLiteral(".outdir")));
}

// The script's own id comes first, then its child's; lines that are not numbers are skipped.
QList<qint64> FakeSoffice::processIds() const
{
    QList<qint64> pids;
    const QList<QByteArray> lines =
        FileFixture::read(m_record + QStringLiteral(".pids")).trimmed().split('\n');
    for (const QByteArray& line : lines) {
        bool ok = false;
        const qint64 pid = line.trimmed().toLongLong(&ok);
        if (ok) {
            pids.append(pid);
        }
    }
    return pids;
}

bool FakeSoffice::processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    // "<pid> (<name>) <state> …": the state follows the closing parenthesis.
    const QByteArray line = stat.readAll();
    // The name may itself contain parentheses, so the last one counts. In "42 (a) b) Z 1" two
    // characters further on is Z, a zombie: ended but not yet reaped, which counts as gone.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}
