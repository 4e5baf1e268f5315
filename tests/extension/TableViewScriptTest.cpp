// Table views over script data sources: counts, sizes, cells made only while
// visible and recycled as they scroll away, refused cells, and delegates.
#include "ExtensionHostFixture.h"

namespace {

// Script globals set by one eval, such as t, ds and made, are still there for the next eval of the
// same test, so the order of the evals matters.
class TableViewScriptTest : public ExtensionHostFixture {
protected:
    void SetUp() override {
        ExtensionHostFixture::SetUp();
        // The final 'ready' shows that the whole script ran; otherwise the fatal assertion keeps
        // the test body from running. made counts each cell handed to the table, dequeued ones
        // included, and reused only the dequeued ones. shown sorts with a comparator because the
        // default sort compares as text and would put 10 before 2.
        ASSERT_EQ(eval("var made = 0, reused = 0;"
                       "var rows = function (count, height) { return {"
                       "  numberOfCellsInTableView: function (t) { return count; },"
                       "  tableCellSizeForIndex: function (t, i) { return cc.size(100, height); },"
                       "  tableCellAtIndex: function (t, i) {"
                       "    var cell = t.dequeueCell(); if (cell) reused++; else cell = new cc.TableViewCell();"
                       "    made++; return cell; } }; };"
                       "var shown = function (t) { var list = [];"
                       "  t.getContainer().getChildren().forEach(function (c) { list.push(c.getIdx()); });"
                       "  return list.sort(function (a, b) { return a - b; }).join(','); };"
                       "'ready'"),
                  "ready");
    }
};

TEST_F(TableViewScriptTest, CountsFromTheDataSource) {
    struct CountCase {
        const char* count;
        const char* cells;
    };
    // Each count is pasted in as script source, so "'3'" is a string that converts to 3, while
    // undefined, text and a negative number give no rows. The view is 200 tall and holds ten rows
    // of 20, so every row counted is also shown.
    for (const CountCase& row : {CountCase{"'3'", "0,1,2"}, CountCase{"undefined", ""}, CountCase{"'many'", ""},
                                 CountCase{"-4", ""}, CountCase{"2", "0,1"}}) {
        EXPECT_EQ(eval(std::string("var t = cc.TableView.create(rows(") + row.count +
                       ", 20), cc.size(100, 200)); shown(t)"),
                  row.cells)
            << row.count;
    }
    EXPECT_EQ(eval("shown(cc.TableView.create({tableCellAtIndex: function () { return new cc.TableViewCell(); }},"
                   " cc.size(100, 200)))"),
              "");
}

TEST_F(TableViewScriptTest, SizesComeFromTheIndexFirstThenTheTable) {
    // Both size functions answer here, and the one asked per index wins: 3 rows of 40 make 120,
    // not 30.
    EXPECT_EQ(eval("var ds = rows(3, 40); ds.cellSizeForTable = function () { return cc.size(100, 10); };"
                   "cc.TableView.create(ds, cc.size(100, 200)).getContainer().getContentSize().height"),
              "120");
    EXPECT_EQ(eval("var ds = rows(3, 40); delete ds.tableCellSizeForIndex;"
                   "ds.cellSizeForTable = function () { return cc.size(100, 10); };"
                   "cc.TableView.create(ds, cc.size(100, 200)).getContainer().getContentSize().height"),
              "30");
    // A size function that throws leaves its rows without length, so the container's height is 0.
    EXPECT_EQ(eval("var ds = rows(3, 40); ds.tableCellSizeForIndex = function () { throw new Error('no'); };"
                   "cc.TableView.create(ds, cc.size(100, 200)).getContainer().getContentSize().height"),
              "0");
}

TEST_F(TableViewScriptTest, ScrollingRecyclesCellsAndMakesOnlyVisibleOnes) {
    // The view holds two rows of 40. made reaches 4 because the new fill order lays the two
    // visible rows out again after create has done so.
    EXPECT_EQ(eval("var t = cc.TableView.create(rows(20, 40), cc.size(100, 80)); t.setVerticalFillOrder(0);"
                   "made + ':' + shown(t)"),
              "4:0,1");
    // The lowest offset is 80 - 800 = -720, which shows the top rows; 400 more scrolls past ten
    // rows of 40, to 10 and 11. Both cells asked for are reused ones, so rows 0 and 1 must be let
    // go before the new rows are filled.
    EXPECT_EQ(eval("made = 0; reused = 0; t.setContentOffset(cc.p(0, t.minContainerOffset().y + 400));"
                   "made + ':' + reused + ':' + shown(t)"),
              "2:2:10,11");
    EXPECT_EQ(eval("t.cellAtIndex(10).getIdx() + ',' + t.cellAtIndex(0)"), "10,null");
    // The data source still counts 20 rows, so both places in view are filled again after the
    // removal.
    EXPECT_EQ(eval("t.removeCellAtIndex(10); shown(t)"), "10,11");
}

TEST_F(TableViewScriptTest, ACellThatIsNoCellIsRefused) {
    EXPECT_EQ(eval("var ds = rows(2, 20); ds.tableCellAtIndex = function () { return {}; };"
                   "var t = cc.TableView.create(ds, cc.size(100, 200)); shown(t) + ':' + t.cellAtIndex(0)"),
              ":null");
    EXPECT_EQ(eval("ds.tableCellAtIndex = function () { return new cc.Sprite(); }; t.reloadData(); shown(t)"), "");
    // The word before the list shows that the error thrown in the callback does not end the script
    // that called reloadData.
    EXPECT_EQ(eval("ds.tableCellAtIndex = function () { throw new Error('no cell'); }; t.reloadData(); "
                   "'survived ' + shown(t)"),
              "survived ");
}

TEST_F(TableViewScriptTest, DelegatesHearScrollsTouchesAndRecycling) {
    // The delegate is set after the first layout, so that layout's calls are not noted. The v ===
    // t test also checks that the callback gets the script's own table object.
    eval("var t = cc.TableView.create(rows(20, 40), cc.size(100, 80)); t.setPosition(0, 0); stage.addChild(t);"
         "t.setDelegate({"
         "  scrollViewDidScroll: function (v) { if (v === t) note('scroll'); },"
         "  tableCellTouched: function (v, c) { note('touched ' + c.getIdx()); },"
         "  tableCellWillRecycle: function (v, c) { note('recycle ' + c.getIdx()); } });");
    // In the default fill order row 0 lies at the bottom and the table starts at its top, showing
    // 18 and 19. Moving the container up by 40 shows 17 and 18, and row 19 is recycled before the
    // scroll is reported.
    EXPECT_EQ(eval("t.setContentOffset(cc.p(0, t.getContentOffset().y + 40)); seen.join(' | ')"),
              "recycle 19 | scroll");
    eval("seen = [];");
    // The offset is now -680, so a touch at height 10 falls at 690 in the container, inside row 17
    // (680 to 720).
    down(50, 10);
    up(50, 10);
    EXPECT_EQ(takeSeen(), "touched 17");
}

TEST_F(TableViewScriptTest, ScrollViewClipsAndMovesItsContainer) {
    // Without bouncing, the offset is held between 100 - 300 = -200 and 0 on each axis, so -500
    // becomes -200 and 50 becomes 0.
    EXPECT_EQ(eval("var v = cc.ScrollView.create(cc.size(100, 100)); stage.addChild(v);"
                   "v.setContentSize(cc.size(300, 300));"
                   "v.setBounceable(false); v.setContentOffset(cc.p(-500, 50));"
                   "var o = v.getContentOffset(); o.x + ',' + o.y"),
              "-200,0");
    EXPECT_EQ(eval("v.setZoomScale(2); v.getZoomScale() + ',' + v.getContainer().getScale()"), "2,2");
    EXPECT_EQ(eval("v.setMaxScale(1.5); v.setZoomScale(3); v.getZoomScale()"), "1.5");
    // An animated move leaves the offset as it was until frames run; the 30 frames below bring it
    // to its end.
    EXPECT_EQ(eval("var before = v.getContentOffset().x; v.setContentOffset(cc.p(-20, -20), true);"
                   "v.getContentOffset().x === before"),
              "true");
    for (int frame = 0; frame < 30; ++frame) runFrame();
    EXPECT_EQ(eval("v.getContentOffset().x"), "-20");
}

} // namespace
