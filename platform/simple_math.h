// Small vector and matrix types for world matrices and colours.
// Row vectors, row-major storage, translation in the fourth row: a point p is
// transformed as p × M, and A * B applies A first.
#pragma once

#include <cmath>

struct Float2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Float3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Float4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix Identity() { return Matrix{}; }

    static Matrix CreateScale(float sx, float sy, float sz = 1.0f) {
        Matrix r;
        r.m[0][0] = sx;
        r.m[1][1] = sy;
        r.m[2][2] = sz;
        return r;
    }

    static Matrix CreateTranslation(float tx, float ty, float tz = 0.0f) {
        Matrix r;
        r.m[3][0] = tx;
        r.m[3][1] = ty;
        r.m[3][2] = tz;
        return r;
    }

    // Counter-clockwise about +z for y up, as in the row-vector convention.
    static Matrix CreateRotationZ(float radians) {
        Matrix r;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        r.m[0][0] = c;
        r.m[0][1] = s;
        r.m[1][0] = -s;
        r.m[1][1] = c;
        return r;
    }

    Matrix operator*(const Matrix& b) const {
        Matrix r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += m[i][k] * b.m[k][j];
                r.m[i][j] = sum;
            }
        }
        return r;
    }

    Matrix Transpose() const {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
        return r;
    }

    // p × M for the point (x, y, z, 1).
    Float4 TransformPoint(float x, float y, float z = 0.0f) const {
        return {x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0],
                x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
                x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2],
                x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3]};
    }

    bool operator==(const Matrix& o) const {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (m[i][j] != o.m[i][j]) return false;
        return true;
    }
};
