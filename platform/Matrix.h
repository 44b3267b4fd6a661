// 4 x 4 matrices in the row-vector convention the renderer is written in: a
// vertex is a row on the left (v' = v M), so a product A B applies A first. The
// quad routines build object matrices from these; the device backends turn them
// into whatever their shading language wants.
#pragma once

#include <cmath>

namespace platform {

struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix Identity() { return Matrix{}; }

    static Matrix Translation(float x, float y, float z) {
        Matrix r;
        r.m[3][0] = x;
        r.m[3][1] = y;
        r.m[3][2] = z;
        return r;
    }

    static Matrix Scaling(float x, float y, float z) {
        Matrix r;
        r.m[0][0] = x;
        r.m[1][1] = y;
        r.m[2][2] = z;
        return r;
    }

    // Counter-clockwise by angle radians, seen with y up.
    static Matrix RotationZ(float angle) {
        Matrix r;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        r.m[0][0] = c;
        r.m[0][1] = s;
        r.m[1][0] = -s;
        r.m[1][1] = c;
        return r;
    }

    // Left-handed orthographic projection centred on the origin: z from zNear to
    // zFar lands in 0..1.
    static Matrix OrthoLH(float width, float height, float zNear, float zFar) {
        Matrix r;
        r.m[0][0] = 2.0f / width;
        r.m[1][1] = 2.0f / height;
        r.m[2][2] = 1.0f / (zFar - zNear);
        r.m[3][2] = -zNear / (zFar - zNear);
        return r;
    }

    Matrix operator*(const Matrix& b) const {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] =
                    m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
        return r;
    }

    // The point (x, y, z, 1) transformed.
    void TransformPoint(float x, float y, float z, float out[3]) const {
        for (int j = 0; j < 3; ++j) out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
    }

    Matrix Transposed() const {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};

}  // namespace platform
