#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Marks one control for the help spotlight under a fixed key. The mark is a child of the
// control: it registers the key when made and removes it when the control goes.
class SpotlightTarget : public QObject {
    Q_OBJECT
public:
    SpotlightTarget(const QString& key, QWidget* control);
    ~SpotlightTarget() override;

    // Marks `control` with `key`; nothing for a null control.
    static SpotlightTarget* mark(QWidget* control, const QString& key);

    QString key() const { return m_key; }
    // Null once the control is gone.
    QWidget* control() const { return m_control; }
    // The control is shown in a window now, not on a hidden page or behind a hidden parent.
    bool isMounted() const;

private:
    QString m_key;
    QPointer<QWidget> m_control;
};
