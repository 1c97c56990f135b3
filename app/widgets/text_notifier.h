#pragma once

#include <QObject>
#include <QString>

// A text that views follow: the progress message of a long piece of work.
class TextNotifier : public QObject {
    Q_OBJECT
public:
    explicit TextNotifier(QString text = {}, QObject* parent = nullptr)
        : QObject(parent), m_text(std::move(text))
    {}

    const QString& text() const { return m_text; }
    void setText(const QString& text)
    {
        if (text != m_text) {
            m_text = text;
            emit changed(m_text);
        }
    }

signals:
    void changed(const QString& text);

private:
    QString m_text;
};
