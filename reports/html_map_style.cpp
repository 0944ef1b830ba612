// The page's own style rules; the sizes of the type, the fading of stale ships, the race
// colours and the track fading follow them from the star map's shared rules.

#include "reports/html_map.h"

namespace vexlor {

// The script switches these rules by toggling classes, so the class names must match the ones it
// sets. Track, course and jump lines lie directly in the scaled chart, so their widths are
// multiples of --px, which the script sets to 1/u at each view change: at u = 4 it is 0.25px, and
// a course of 1.2 * 0.25 = 0.3 units shows as 1.2 pixels. Marks and rings sit in groups with their
// own counter-scale and take plain widths. A ring has no stroke until its ship matches or is
// chosen; .chosen must follow .match, because equal specificity lets the later rule win.
const char* const html_map_style = R"css(
html,body{margin:0;height:100%;background:#0a0f24;color:#d0d4dc;font-family:sans-serif;font-size:13px}
#app{display:flex;height:100%}
#map{flex:1;min-width:0;height:100%;display:block;cursor:grab;outline:none;user-select:none}
#map.dragging{cursor:grabbing}
#side{width:340px;flex:none;overflow:auto;background:#111833;border-left:1px solid #2a3358;padding:8px 12px;box-sizing:border-box}
#side h1{font-size:15px;margin:2px 0 8px}
#side h2{font-size:13px;margin:12px 0 4px;color:#ffffff}
.row{margin:4px 0}
.row label{margin-right:8px;white-space:nowrap}
button,select,input{font:inherit}
#turn{width:100%}
#search{width:100%;box-sizing:border-box}
#matches{margin:2px 0;padding-left:0;list-style:none;max-height:160px;overflow:auto}
#matches button{background:none;border:none;color:#9fc7ff;cursor:pointer;padding:1px 0;text-align:left}
#panel{margin-top:10px;border-top:1px solid #2a3358;padding-top:6px}
#panel h2{margin-top:4px}
#panel table{border-collapse:collapse;margin-bottom:6px}
#panel th{text-align:left;font-weight:normal;color:#9aa3b8;padding:1px 8px 1px 0;vertical-align:top}
#panel td{padding:1px 8px 1px 0;white-space:pre-wrap;word-break:break-word}
#panel .track th{color:#ffffff}
#panel .close{float:right}
.keys{color:#7d88a0;font-size:12px}
.hidden{display:none}
.background{fill:#0a0f24}
.planet{fill:#8a94a8}
.ship{cursor:pointer}
.mark{stroke:#000;stroke-width:0.8}
.own .mark{stroke:#fff;stroke-width:1.6}
.ring{fill:none;stroke:none;stroke-width:2}
.match .ring{stroke:#ffe14d}
.chosen .ring{stroke:#ffffff;stroke-width:2.5}
#chart{--px:1px}
.jump{fill:none;stroke:#fff;stroke-opacity:0.25;stroke-width:var(--px)}
.track polyline{fill:none;stroke-linejoin:round;stroke-linecap:round;stroke-width:calc(1.2 * var(--px))}
.course{fill:none;stroke-width:calc(1.2 * var(--px));stroke-dasharray:calc(4 * var(--px)) calc(3 * var(--px))}
)css";

}  // namespace vexlor
