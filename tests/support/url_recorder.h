#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Catches what the program hands to the desktop (QDesktopServices::openUrl) for the given
// schemes, so that tests start no outside program. Undone when it goes.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(QStringList schemes = {QStringLiteral("file")});
    ~UrlRecorder() override;

    const QList<QUrl>& urls() const { return m_urls; }

public Q_SLOTS:
    void handle(const QUrl& url);

private:
    QStringList m_schemes;
    QList<QUrl> m_urls;
};
