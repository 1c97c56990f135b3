#pragma once

#include "content/help_topic.h"
#include "widgets/barrier_dialog.h"

class QPushButton;

// One help topic: its title, the numbered steps and, when the topic names a screen, the
// button that opens it ("Bana Göster" when a control on it is named, else "Ekrana Git").
// "Bana Göster" then lays the spotlight over that control.
class HelpTopicSheet : public BarrierDialog {
    Q_OBJECT
public:
    static const QString kUnreachableMessage;

    HelpTopicSheet(const HelpTopic& topic, QWidget* context);

    // Opens the sheet over the window of `context`; it deletes itself when closed.
    static HelpTopicSheet* showOver(QWidget* context, const HelpTopic& topic);

    // Null when the topic names no screen.
    QPushButton* goButton() const { return m_goButton; }

protected:
    // A bottom sheet as high as its content needs.
    QRect cardRect(const QSize& area) const override;

private:
    void goOrShow();

    HelpTopic m_topic;
    QWidget* m_context;
    QPushButton* m_goButton = nullptr;
};
