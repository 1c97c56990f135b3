#pragma once

class QWidget;

// A page with `content` standing in its middle, at most `maxWidth` wide, empty room either side.
QWidget* centredPage(QWidget* content, int maxWidth);
