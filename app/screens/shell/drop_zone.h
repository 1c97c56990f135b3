#pragma once

#include <QWidget>

// Holds content and, while files are dragged over the window, lays a tinted overlay with the
// hint "PDF'i buraya bırak" over it. The overlay lets every click through.
class DropZone : public QWidget {
    Q_OBJECT
public:
    explicit DropZone(QWidget* content, QWidget* parent = nullptr);

    void setDragOver(bool dragOver);
    bool dragOver() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_overlay;
};
