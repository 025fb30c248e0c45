#pragma once

#include <QColor>
#include <QWidget>

class QLineEdit;

// The name plate at the top of a channel strip: selects the channel on a press and renames it on
// a double click.
class CCChnBtn : public QWidget
{
    Q_OBJECT
public:
    explicit CCChnBtn(QWidget* parent = nullptr);
    ~CCChnBtn() override;

    QString name() const { return m_name; }
    void setChannel(int ch);
    void setActived();
    void setHighlight(bool on, bool bridgeShow);
    void setBridged(bool on);
    void setBassChFlg(bool on);

    bool isActived() const { return m_actived; }
    bool isHighlighted() const { return m_highlight; }
    // The bridge-show flag: set by a bridge shown on this strip, cleared when it is deselected.
    bool bridgeShown() const { return m_bridgeShow; }
    int colorIndex() const { return m_colorIndex; }
    QColor channelColor() const { return m_channelColor; }
    // The colour the name is painted in.
    QColor nameColor() const;
    QLineEdit* nameEditor() const { return m_editor; }
    QWidget* borderFrame() const { return m_borderFrame; }

signals:
    // The UTF-8 bytes of the name after a rename, valid only while the signal is delivered.
    void changeChnNameSig(char* name);
    void checkChange(bool state);

public slots:
    void setName(QString name);
    void onDisActive();
    void onBridgeShow();
    void onBassChFlg(bool flg);
    void onEditFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setFrameActived(bool on);

    QString m_name;
    bool m_actived = false;
    bool m_highlight = false;
    bool m_bridgeShow = false;
    bool m_bassChannel = false;
    QColor m_bgColor {0x1A, 0x18, 0x18};
    QColor m_channelColor {0xFF, 0x5A, 0x00};
    int m_colorIndex = 0;
    QWidget* m_borderFrame;
    QLineEdit* m_editor;
};
