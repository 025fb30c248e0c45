#pragma once

#include <QLabel>
#include <functional>

// The labels of a strip's source area. They fit their texts to their room whenever the layout,
// their text or the desktop's font changes; the strip draws all of them at one size (see
// ModelChnStrip::fitSourceRows). A label's size hint keeps the strip font's height, so that drawing
// smaller never changes the height of the layout that made it smaller.
class FittedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return withOwnHeight(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return withOwnHeight(QLabel::minimumSizeHint()); }

    // The pixel size the label draws at, 0 for the strip's own.
    void setRowPixelSize(int px);
    int rowPixelSize() const { return m_rowPx; }
    // The text it shows whole where it has the room.
    virtual QString wholeText() const { return text(); }
    // The strip's font, whatever size the label draws at.
    QFont ownFont() const;
    // The strip's font at a pixel size; at 0, the strip's own.
    QFont ownFontAt(int px) const;
    // Whether the whole text drawn in f keeps all its ink inside the label's height.
    bool wholeInHeight(const QFont& f) const;
    // Called whenever the label's room or text changes.
    std::function<void()> changed;

protected:
    virtual void fit() = 0;
    void refit();
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize withOwnHeight(QSize s) const;
    bool m_fitting = false;
    int m_rowPx = 0;
};

// A label that shows the selected names of a caption, elided to its width, or a word (the word for
// no source) that is shown whole: it is drawn smaller rather than elided, and elided only below a
// legible size. The whole text is kept in the "fullText" property.
class SourceNamesLabel : public FittedLabel
{
public:
    using FittedLabel::FittedLabel;
    void showNames(const QString& joined);
    void showWord(const QString& word);
    QString wholeText() const override;
    bool showsWord() const { return m_word; }
    // The least size the word is drawn at before it is elided.
    static constexpr int kLeastWordPx = 10;

protected:
    void fit() override;

private:
    bool m_word = false;
};

// A caption of the source rows: as wide as the profile asks, or as its text drawn at the rows'
// size needs with a gap before its value, never cut.
class RowCaption : public FittedLabel
{
public:
    using FittedLabel::FittedLabel;
    void setCaption(const QString& text, int leastWidth);
    // The width it takes with its text drawn in f.
    int widthIn(const QFont& f) const;

protected:
    void fit() override;

private:
    int m_leastWidth = 0;
};

// The caption before the source button: as wide as its text in the strip's font where the strip
// has the room; squeezed, its text is drawn smaller.
class HeadCaption : public SourceNamesLabel
{
public:
    using SourceNamesLabel::SourceNamesLabel;
    void setFullText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width its text may take: all it wants unless the layout squeezes it.
    int roomForText() const;
};
