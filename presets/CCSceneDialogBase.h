#pragma once

#include "shell/CCPopupFrameless.h"
#include "shell/DialogInterfaces.h"

class QListWidget;
class QPushButton;

// What the load, save and delete dialogs share: the dark body, the list of presets 1 to 6 and the look of their
// buttons and rows. The manager hands them its gate: a transfer may begin while one is open, and a
// dialog changes no name or lock its request would not be allowed to carry to the device.
class CCSceneDialogBase : public CCPopupFrameless, public TransferGate
{
    Q_OBJECT
public:
    explicit CCSceneDialogBase(QWidget* parent = nullptr);

    // What a row of preset n shows for name: a preset without one (never stored, or deleted) is
    // called by its number, as the title bar calls it.
    static QString rowName(int n, const QString& name);
    // A row's whole text where one label carries it: "1: SCENE2", as the load and store lists read.
    static QString rowText(int n, const QString& name);

protected:
    // The dialogs' own style sheet; rowMark is the image pair of the rows' marks ("radio box", "check box").
    static QString dialogStyle();
    static QString listStyle(const QString& rowMark, bool selectedRow);
    QListWidget* makeSceneList();
    QPushButton* makeButton(const QString& text);

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
