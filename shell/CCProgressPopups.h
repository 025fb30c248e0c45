#pragma once

#include "shell/CCPopupFrameless.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Progress of work on the amplifier; closes itself (accepted) at 99 or more. In firmware mode
// the close button asks before the transfer is abandoned.
class CCUsbLoading : public CCPopupFrameless
{
    Q_OBJECT
public:
    explicit CCUsbLoading(QWidget* parent = nullptr);

    static constexpr int FirmwareMode = 1;
    using CCPopupFrameless::setTitle;
    void setMode(int mode);
    void setTitle(QString title);
    void setText(QString text);
    void setProgress(int value);

    QLabel* textLabel() const { return m_textLabel; }
    QLabel* waitLabel() const { return m_waitLabel; }
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    void onProgress(int value);
    void onClosePopup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_textLabel;
    QLabel* m_waitLabel;
    QProgressBar* m_progressBar;
};

// Progress of a download; closes itself (accepted) at 100, Cancel rejects it.
class CCDownLoading : public CCPopupFrameless
{
    Q_OBJECT
public:
    explicit CCDownLoading(QWidget* parent = nullptr);

    void setProgress(int value);
    // The caller formats the speed.
    void setSpeed(QString text);

    QLabel* textLabel() const { return m_textLabel; }
    QLabel* speedValue() const { return m_speedValue; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* cancelButton() const { return m_cancelBtn; }

public slots:
    void onProgress(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_textLabel;
    QLabel* m_waitLabel;
    QLabel* m_speedCaption;
    QLabel* m_speedValue;
    QProgressBar* m_progressBar;
    QPushButton* m_cancelBtn;
};
