/*
 * Turns outlines into anti-aliased coverage masks. Drawing calls transform their points and
 * flatten curves at once, so a contour holds plain device-space polygon corners by the time
 * anything else reads it. Closing a contour settles its winding, on which both union and holes
 * rest, and the `open` flag decides whether the next point extends the last contour or begins
 * another. Rasterizing then bounds the points, clips that box to the canvas and feeds the edges
 * one by one to an accumulator, whose running sums become the mask.
 */
#include "content/art/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Flattening keeps curves within this many pixels of the true shape.
constexpr float kTolerance = 0.05f;

float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Shoelace sum, with j trailing i by one corner and starting at the last. With y pointing down, a
// contour that runs clockwise on screen is positive: (0,0), (1,0), (1,1) gives 0.5. For an empty
// list the size minus one wraps round, but the loop then never runs.
float signedArea(const std::vector<Point>& points) {
  float area = 0.0f;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    area += points[j].x * points[i].y - points[i].x * points[j].y;
  }
  return area * 0.5f;
}

// A chord spanning an angle s strays from its arc by r * (1 - cos(s / 2)); solving that for
// kTolerance gives the step. A full circle of radius 50 has a step of about 0.0895 and so gets 71
// segments. The minimum of 4 also keeps the step at a quarter turn or less on a full circle, where
// equalAreaRadius has a sine well above zero to divide by.
int segmentsForArc(float radius, float sweep) {
  if (radius <= kTolerance) {
    return 4;
  }
  float step = 2.0f * std::acos(std::max(1.0f - kTolerance / radius, -1.0f));
  return std::clamp(static_cast<int>(std::ceil(sweep / step)), 4, 256);
}

// The radius of an n-gon with corners `step` radians apart that encloses the
// same area as the circle of radius r, so that flattened circles keep their size.
float equalAreaRadius(float r, float step) { return r * std::sqrt(step / std::sin(step)); }

// Signed area accumulation (the method of font-rs): each line adds, to the cells
// of the rows it crosses, the share of the row's height it covers; a running sum
// along a row then gives each pixel's winding-weighted coverage.
class Accumulator {
 public:
  // Two spare cells end each row because a line clamped to x = w still writes to cells w and w +
  // 1.
  Accumulator(int width, int height)
      : w(width), h(height), stride(width + 2), cells(static_cast<std::size_t>(stride * height)) {}

  void line(Point p0, Point p1) {
    // Split at the left and right edges so that x can be clamped without
    // changing the area the line encloses inside the box.
    float edges[2] = {0.0f, static_cast<float>(w)};
    // The middle point gets exactly the edge's x, so neither half crosses that edge again and the
    // recursion ends. A line from x = -5 to w + 5 becomes three pieces.
    for (float edge : edges) {
      if ((p0.x < edge && p1.x > edge) || (p0.x > edge && p1.x < edge)) {
        float t = (edge - p0.x) / (p1.x - p0.x);
        Point mid{edge, p0.y + (p1.y - p0.y) * t};
        line(p0, mid);
        line(mid, p1);
        return;
      }
    }
    // A piece left of the box collapses onto x = 0 and still counts for the whole row, as it must
    // for the pixels to its right. A piece on the right lands in the spare cells, which resolve()
    // does not read.
    p0.x = std::clamp(p0.x, 0.0f, static_cast<float>(w));
    p1.x = std::clamp(p1.x, 0.0f, static_cast<float>(w));
    segment(p0, p1);
  }

  // The clamp applies to the output and not to the running sum. Two overlapping contours sum to 2
  // and show as 1, and the sum still falls back correctly when one of them ends.
  void resolve(Mask& mask) const {
    for (int y = 0; y < h; ++y) {
      float sum = 0.0f;
      const float* row = cells.data() + static_cast<std::size_t>(y) * stride;
      float* out = mask.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      for (int x = 0; x < w; ++x) {
        sum += row[x];
        out[x] = std::clamp(sum, 0.0f, 1.0f);
      }
    }
  }

 private:
  void segment(Point p0, Point p1) {
    // A horizontal line covers no row height, and its slope below would divide by zero.
    if (p0.y == p1.y) {
      return;
    }
    float dir = 1.0f;
    if (p0.y > p1.y) {
      // From here on the segment runs downwards; `dir` remembers which way it came, and that sign
      // is what makes the left and right sides of a shape cancel.
      std::swap(p0, p1);
      dir = -1.0f;
    }
    float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    // Rows outside the box can be dropped outright, because each row is summed on its own.
    int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
      float top = std::max(static_cast<float>(y), p0.y);
      float bottom = std::min(static_cast<float>(y + 1), p1.y);
      float dy = bottom - top;
      if (dy <= 0.0f) {
        continue;
      }
      float xa = p0.x + (top - p0.y) * dxdy;
      float xb = p0.x + (bottom - p0.y) * dxdy;
      float d = dy * dir;
      float x0 = std::min(xa, xb);
      float x1 = std::max(xa, xb);
      float* row = cells.data() + static_cast<std::size_t>(y) * stride;
      float x0floor = std::floor(x0);
      int x0i = static_cast<int>(x0floor);
      float x1ceil = std::ceil(x1);
      int x1i = static_cast<int>(x1ceil);
      // Within one pixel column the share splits by the mean distance from the column's left
      // border. A vertical edge at x = 2.25 over a full row adds 0.75 to cell 2 and 0.25 to cell
      // 3, so pixel 2 is three quarters covered and pixel 3 fully.
      if (x1i <= x0i + 1) {
        float xmf = 0.5f * (xa + xb) - x0floor;
        row[x0i] += d - d * xmf;
        row[x0i + 1] += d * xmf;
      } else {
        // Across several columns the first and last cells take small triangles (a0, am) and the
        // inner ones a steady slope s. From x = 0.5 to 3.5 with d = 1 the five cells get 0.042,
        // 0.292, 0.333, 0.292 and 0.042, which add up to d again.
        float s = 1.0f / (x1 - x0);
        float x0f = x0 - x0floor;
        float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
        float x1f = x1 - x1ceil + 1.0f;
        float am = 0.5f * s * x1f * x1f;
        row[x0i] += d * a0;
        if (x1i == x0i + 2) {
          row[x0i + 1] += d * (1.0f - a0 - am);
        } else {
          float a1 = s * (1.5f - x0f);
          row[x0i + 1] += d * (a1 - a0);
          for (int xi = x0i + 2; xi < x1i - 1; ++xi) {
            row[xi] += d * s;
          }
          float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
          row[x1i - 1] += d * (1.0f - a2 - am);
        }
        row[x1i] += d * am;
      }
    }
  }

  int w;
  int h;
  int stride;
  std::vector<float> cells;
};

}  // namespace

// The matrix product with `n` on the left. Order matters: scaling by 2 and then moving by 5 takes
// x = 1 to 7, while the other order gives 12.
Affine Affine::then(const Affine& n) const {
  return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
          n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

// The square root of the area factor, hence a mean when the axes differ: scaling(4, 1) gives 2.
// Curved shapes use it to choose their segment count.
float Affine::scale() const { return std::sqrt(std::abs(a * d - b * c)); }

Affine Affine::rotation(float radians) {
  float cs = std::cos(radians);
  float sn = std::sin(radians);
  return {cs, sn, -sn, cs, 0, 0};
}

// Negating both axes is a half turn and not a mirror image.
Affine Affine::place(float x, float y, float width, float height, bool turned) {
  float sx = turned ? -width : width;
  float sy = turned ? -height : height;
  return {sx, 0, 0, sy, x, y};
}

// Expects a point that is already transformed. Begin a new contour with moveTo: a lineTo straight
// after close() starts one at its own end point, without the earlier position.
void Path::addDevicePoint(Point p) {
  if (!open) {
    contours.push_back({});
    open = true;
  }
  contours.back().points.push_back(p);
}

// Leaves the previous contour unclosed, with its winding as drawn. That suits centre lines for
// stroke(); a shape to be filled needs close() first.
Path& Path::moveTo(float x, float y) {
  if (open) {
    open = false;
  }
  current = {x, y};
  addDevicePoint(transform.apply(current));
  return *this;
}

Path& Path::lineTo(float x, float y) {
  current = {x, y};
  addDevicePoint(transform.apply(current));
  return *this;
}

// An affine map of a Bezier curve equals the curve of the mapped control points, so flattening
// works in pixels. `dd` measures the bend: 30 gives sqrt(75), hence 9 segments, and a straight
// curve gets 1. The loop starts at 1 because the start point is already in the contour.
Path& Path::quadTo(float cx, float cy, float x, float y) {
  Point p0 = transform.apply(current);
  Point p1 = transform.apply({cx, cy});
  Point p2 = transform.apply({x, y});
  float dd = length({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y});
  int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (8.0f * kTolerance)))), 1, 128);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    float u = 1.0f - t;
    addDevicePoint({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                    u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  current = {x, y};
  return *this;
}

// Same scheme as quadTo, using the larger of the two bends along the control polygon: 20 gives
// sqrt(300), hence 18 segments.
Path& Path::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  Point p0 = transform.apply(current);
  Point p1 = transform.apply({c1x, c1y});
  Point p2 = transform.apply({c2x, c2y});
  Point p3 = transform.apply({x, y});
  float dd = std::max(length({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y}),
                      length({p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y}));
  int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * dd / kTolerance))), 1, 128);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    float u = 1.0f - t;
    float k0 = u * u * u;
    float k1 = 3 * u * u * t;
    float k2 = 3 * u * t * t;
    float k3 = t * t * t;
    addDevicePoint({k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x,
                    k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y});
  }
  current = {x, y};
  return *this;
}

// Leaves the area negative, the direction that adds positive coverage in the accumulator. Without
// an open contour it does nothing, so the shape methods can call it first.
Path& Path::close() {
  if (open) {
    Contour& contour = contours.back();
    contour.closed = true;
    if (contour.points.size() >= 3 && signedArea(contour.points) > 0.0f) {
      std::reverse(contour.points.begin(), contour.points.end());
    }
    open = false;
  }
  return *this;
}

// Reversing makes the contour subtract one layer, so call this directly after the contour it is
// meant for. A second call turns it back, and where two outlines overlap one hole still leaves a
// layer standing.
Path& Path::hole() {
  close();
  if (!contours.empty()) {
    std::reverse(contours.back().points.begin(), contours.back().points.end());
  }
  return *this;
}

// The larger radius sets the segment count, and the equal-area factor of a unit circle stretches
// both axes alike.
Path& Path::ellipse(float cx, float cy, float rx, float ry) {
  close();
  float radius = std::max(rx, ry) * transform.scale();
  int n = segmentsForArc(radius, 2.0f * std::numbers::pi_v<float>);
  float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  float k = equalAreaRadius(1.0f, step);
  for (int i = 0; i < n; ++i) {
    float t = step * static_cast<float>(i);
    addDevicePoint(transform.apply({cx + k * rx * std::cos(t), cy + k * ry * std::sin(t)}));
  }
  return close();
}

Path& Path::roundedRect(float x, float y, float width, float height, float radius) {
  close();
  // A radius over half the shorter side would make the corner arcs overlap.
  radius = std::min({radius, width * 0.5f, height * 0.5f});
  if (radius <= 0.0f) {
    addDevicePoint(transform.apply({x, y}));
    addDevicePoint(transform.apply({x + width, y}));
    addDevicePoint(transform.apply({x + width, y + height}));
    addDevicePoint(transform.apply({x, y + height}));
    return close();
  }
  const float quarter = std::numbers::pi_v<float> * 0.5f;
  int n = segmentsForArc(radius * transform.scale(), quarter);
  Point centres[4] = {{x + width - radius, y + radius},
                      {x + width - radius, y + height - radius},
                      {x + radius, y + height - radius},
                      {x + radius, y + radius}};
  // Corners go from top right through bottom right and bottom left to top left, each a quarter
  // turn from `start`. Both arc ends are included, so the straight sides arise from joining one
  // corner to the next.
  for (int corner = 0; corner < 4; ++corner) {
    float start = -quarter + quarter * static_cast<float>(corner);
    for (int i = 0; i <= n; ++i) {
      float t = start + quarter * static_cast<float>(i) / static_cast<float>(n);
      addDevicePoint(transform.apply(
          {centres[corner].x + radius * std::cos(t), centres[corner].y + radius * std::sin(t)}));
    }
  }
  return close();
}

void Path::addDeviceCircle(Point centre, float r) {
  close();
  int n = segmentsForArc(r, 2.0f * std::numbers::pi_v<float>);
  float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  float k = equalAreaRadius(r, step);
  for (int i = 0; i < n; ++i) {
    float t = step * static_cast<float>(i);
    addDevicePoint({centre.x + k * std::cos(t), centre.y + k * std::sin(t)});
  }
  close();
}

// Takes the centre line's points as they stand, in device pixels, so neither this path's transform
// nor its scale affects them or the width. Each segment becomes a closed rectangle and each point
// a disc, merged by the union rule. `centreLine` must be another path, since adding contours to
// the one being walked would invalidate the loop.
Path& Path::stroke(const Path& centreLine, float width) {
  close();
  float r = width * 0.5f;
  for (const Contour& contour : centreLine.contours) {
    const std::vector<Point>& pts = contour.points;
    std::size_t count = pts.size();
    std::size_t segments = contour.closed ? count : count - 1;
    for (std::size_t i = 0; i < segments && count >= 2; ++i) {
      Point a = pts[i];
      Point b = pts[(i + 1) % count];
      float len = length({b.x - a.x, b.y - a.y});
      // Coinciding points have no direction to divide by; their discs still cover the spot.
      if (len <= 1e-6f) {
        continue;
      }
      Point n{-(b.y - a.y) / len * r, (b.x - a.x) / len * r};
      addDevicePoint({a.x + n.x, a.y + n.y});
      addDevicePoint({b.x + n.x, b.y + n.y});
      addDevicePoint({b.x - n.x, b.y - n.y});
      addDevicePoint({a.x - n.x, a.y - n.y});
      close();
    }
    for (Point p : pts) {
      addDeviceCircle(p, r);
    }
  }
  return *this;
}

Mask Path::rasterize(int canvasWidth, int canvasHeight) const {
  Mask mask;
  float minX = 1e30f;
  float minY = 1e30f;
  float maxX = -1e30f;
  float maxY = -1e30f;
  for (const Contour& contour : contours) {
    for (Point p : contour.points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  // Without points the limits keep their starting values, and the mask comes back empty.
  if (minX > maxX) {
    return mask;
  }
  mask.x = std::max(0, static_cast<int>(std::floor(minX)));
  mask.y = std::max(0, static_cast<int>(std::floor(minY)));
  // The box extends one pixel past the rounded edge: points from 10.3 to 20.6 give columns 10 to
  // 21, a width of 12.
  int x1 = std::min(canvasWidth, static_cast<int>(std::ceil(maxX)) + 1);
  int y1 = std::min(canvasHeight, static_cast<int>(std::ceil(maxY)) + 1);
  if (x1 <= mask.x || y1 <= mask.y) {
    return mask;
  }
  mask.width = x1 - mask.x;
  mask.height = y1 - mask.y;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height),
                       0.0f);
  Accumulator acc(mask.width, mask.height);
  Point origin{static_cast<float>(mask.x), static_cast<float>(mask.y)};
  for (const Contour& contour : contours) {
    const std::vector<Point>& pts = contour.points;
    if (pts.size() < 3) {
      continue;
    }
    // The edge from the last point to the first is added for unclosed contours too, so each
    // polygon is complete and its row sums return to zero.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      acc.line({pts[j].x - origin.x, pts[j].y - origin.y},
               {pts[i].x - origin.x, pts[i].y - origin.y});
    }
  }
  acc.resolve(mask);
  return mask;
}

void Path::fill(Canvas& canvas, Color color) const {
  canvas.paint(rasterize(canvas.width(), canvas.height()), color);
}

}  // namespace content
