#pragma once

#include <QColor>
#include <QWidget>

// The unit in which a strip enters and shows delays: a click steps ms, cm, inch.
class CCDelayUnitBtn : public QWidget
{
    Q_OBJECT
public:
    explicit CCDelayUnitBtn(QWidget* parent = nullptr);

    int unit() const { return m_unit; }
    void setTextColor(const QColor& color);
    void setBorderColor(const QColor& color);
    void setBgColor(const QColor& color);
    QColor textColor() const { return m_textColor; }

    // The rectangle the button paints in, for a widget of the given size.
    static QRect frameRect(const QSize& size);
    // What the button shows for unit u (0 ms, 1 cm, 2 inch), in the installer's language.
    static QString unitText(int u);

signals:
    void unitChange(int u);

public slots:
    void onUnitChange(int u);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_unit = 0;
    QColor m_textColor {0x99, 0x99, 0x99};
    QColor m_borderColor {0, 0, 0};
    QColor m_fillColor {0x4D, 0x49, 0x49};
};
