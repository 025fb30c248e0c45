#pragma once

#include <QTextBrowser>

// The read-only release-notes box of the upgrade panel; its height follows its text, so it never scrolls.
class UpgradeTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit UpgradeTextBrowser(QWidget* parent = nullptr);

public slots:
    void adjustHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
