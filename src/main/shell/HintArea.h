// The hint area under the folder tree: the heading on one line, cut with "…" where the pane is too
// narrow for it, and the text in a scroller that shows a vertical scroll bar where the text is longer
// than the area is high. Where the heading or the text is cut, it shows the whole hint as its tooltip.
// The pane layout places the heading and the scroller; the view rules give the labels their texts.
#pragma once

#include <QLabel>

class QScrollArea;

namespace dt {

// A one-line label that draws its text cut with "…" at its width; text() stays the whole text.
class HintHeading : public QLabel
{
    Q_OBJECT

public:
    explicit HintHeading(QWidget *parent = nullptr);

    // Whether the whole text is wider than the label shows.
    bool isCut() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HintArea : public QObject
{
    Q_OBJECT

public:
    // Puts `detail` into a scroller of its own in `pane`, where `detail` stood; the scroller takes the
    // detail's place in the pane layout.
    HintArea(HintHeading *heading, QLabel *detail, QWidget *pane);

    QScrollArea *scroller() const { return scroller_; }
    HintHeading *heading() const { return heading_; }
    QLabel *detail() const { return detail_; }

    // Fits the text to the scroller's width and the tooltips to what is cut, after the labels were
    // given a new hint; a new text starts at its top. A change of the area's size fits it by itself.
    void Fit();

    // Whether the text is longer than the area shows at once (its scroll bar shown).
    bool isTextCut() const { return textCut_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int scrollBarExtent() const;
    // The height the text needs at `width`, its lines kept as the label keeps them there.
    int neededHeight(int width);

    HintHeading *heading_;
    QLabel *detail_;
    QScrollArea *scroller_;
    QString fitted_; // the hint fitted last: a new one is shown from its top
    bool textCut_ = false;
    bool fitting_ = false;
};

} // namespace dt
