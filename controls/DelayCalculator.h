#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// The distance calculator of the delay-time panel: a distance per output channel, in centimetres
// or inches, turned into delays so that every channel's sound arrives with the farthest one's.
class DelayCalculator : public QWidget
{
    Q_OBJECT
public:
    explicit DelayCalculator(int chnCount, QWidget* parent = nullptr);
    ~DelayCalculator() override;

    // The names of channels 0 on, as the window holds them.
    void setChannelNames(const QStringList& names);
    void setUnit(int u);
    int unit() const { return m_unit; }
    int distance(int ch) const;
    int channelCount() const { return m_chnCount; }
    QLineEdit* entry(int ch) const { return m_entries.value(ch); }
    QLabel* channelLabel(int ch) const { return m_labels.value(ch); }
    QPushButton* centimetreButton() const { return m_cmBtn; }
    QPushButton* inchButton() const { return m_inchBtn; }
    QPushButton* resetButton() const { return m_resetBtn; }
    QPushButton* calculateButton() const { return m_calcBtn; }

signals:
    // The unit and the delays of channels 0 to 15 in samples.
    void delayResults(int u, int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9, int d10,
        int d11, int d12, int d13, int d14, int d15);

public slots:
    void onUnitChange(int u);
    void onUnitBtnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onEntryFinished(int ch);
    void onCalculate();
    void onReset();
    void stepEntry(int ch, int delta);
    void showDistance(int ch);
    void emitResults(int u, const std::array<int, 16>& delays);
    void placeChildren();
    void retranslate();

    QLabel* m_title;
    QPushButton* m_cmBtn;
    QPushButton* m_inchBtn;
    QButtonGroup* m_unitGroup;
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_entries;
    QPushButton* m_resetBtn;
    QPushButton* m_calcBtn;
    int m_unit = 1;
    std::array<int, 16> m_distances {};
    int m_chnCount;
};
