/*
 * Registers itself for each scheme, so that QDesktopServices calls handle() by its name, which
 * must therefore stay a slot, and the URL is only listed.
 */
#include "url_recorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(QStringList schemes) : m_schemes(std::move(schemes))
{
    for (const QString& scheme : m_schemes) {
        QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
}

UrlRecorder::~UrlRecorder()
{
    for (const QString& scheme : m_schemes) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void UrlRecorder::handle(const QUrl& url)
{
    m_urls.append(url);
}
