#pragma once
// Vector shapes: contours of straight lines, Bezier curves, circles and rounded
// rectangles, filled with exact-area anti-aliasing into a coverage mask.
//
// Every closed contour is turned to the same winding, so overlapping contours
// make a union; a contour marked as a hole is cut out of what lies under it.

#include <cmath>
#include <vector>

#include "content/art/Canvas.h"

namespace content {

inline float lengthOf(float x, float y) { return std::sqrt(x * x + y * y); }

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// x' = a x + c y + e, y' = b x + d y + f
struct Affine {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float e = 0.0f;
  float f = 0.0f;

  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This transform first, then `next`.
  Affine then(const Affine& next) const;
  float scale() const;

  static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(float radians);
  // A unit shape centred on the origin placed at (x, y) with the given size,
  // turned by 180 degrees when `turned`.
  static Affine place(float x, float y, float width, float height, bool turned = false);
};

class Path {
 public:
  explicit Path(Affine transform = {}) : transform(transform) {}

  Path& moveTo(float x, float y);
  Path& lineTo(float x, float y);
  Path& quadTo(float cx, float cy, float x, float y);
  Path& cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  Path& close();
  // Marks the last closed contour as a hole.
  Path& hole();

  Path& circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }
  Path& ellipse(float cx, float cy, float rx, float ry);
  Path& roundedRect(float x, float y, float width, float height, float radius);
  Path& rect(float x, float y, float width, float height) {
    return roundedRect(x, y, width, height, 0.0f);
  }
  // Adds a band of `width` pixels along every contour of `centreLine`, with round
  // joins and ends; open contours are stroked as lines.
  Path& stroke(const Path& centreLine, float width);

  Mask rasterize(int canvasWidth, int canvasHeight) const;
  void fill(Canvas& canvas, Color color) const;
  template <class Shader>
  void fill(Canvas& canvas, Shader&& shader) const {
    canvas.paint(rasterize(canvas.width(), canvas.height()), shader);
  }

 private:
  struct Contour {
    std::vector<Point> points;
    bool closed = false;
  };

  void addDevicePoint(Point p);
  void addDeviceCircle(Point centre, float r);

  Affine transform;
  std::vector<Contour> contours;
  Point current;
  bool open = false;
};

}  // namespace content
