/*
 * Estimates the weights of a logistic pass-rate curve from played rounds, each holding a level's
 * targets and whether it was passed. Fit turns the rounds into rows of a linear model, climbs
 * their likelihood and writes the weights into a Constants, whose PassRate applies the same
 * formula to a level's targets. FitBest repeats this for several free-point values and keeps the
 * likeliest. The reports set predictions beside shares passed, and Code prints the constants as
 * source. The per-set arrays share the order of kPassOdds, so an index means the same set in all
 * of them, and a target of -1 means the level does not ask for it.
 */
#include "tools/levelgen/CrazyPassFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

using Round = CrazyRoundFile::Round;

// For a very negative z the exponential overflows to infinity and the result is 0; for a large z
// it rounds to 1. LogLikelihood therefore clamps before taking a logarithm.
double Logistic(double z) { return 1.0 / (1.0 + std::exp(-z)); }

// log(1 + e^z) without overflow.
double SoftPlus(double z) { return z > 0.0 ? z + std::log1p(std::exp(-z)) : std::log1p(std::exp(z)); }

// The score target in points at x1 (each hole pays the multiplier times its points).
double Points(const CrazyTargets& t) {
    // Without a bonus target the multiplier counts as 1, and a bonus of 0 is raised to 1 so the
    // division holds. Score 600 with bonus 3 gives 200 points. Callers check first that the score
    // is not -1.
    const int multiplier = t.bonus == -1 ? 1 : std::max(t.bonus, 1);
    return t.score / static_cast<double>(multiplier);
}

// Solves a x = b for a symmetric positive definite `a` (n by n, row-major), by elimination with
// partial pivoting; `b` becomes x.
void Solve(std::vector<double> a, std::vector<double>& b) {
    // The matrix comes in by value because elimination overwrites it; the caller's copy stays
    // intact.
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pivot = i;
        for (std::size_t r = i + 1; r < n; ++r) {
            if (std::fabs(a[r * n + i]) > std::fabs(a[pivot * n + i])) pivot = r;
        }
        // Swapping two rows of the matrix needs the same swap in b, or the equations would no
        // longer match their right-hand sides.
        if (pivot != i) {
            for (std::size_t c = 0; c < n; ++c) std::swap(a[i * n + c], a[pivot * n + c]);
            std::swap(b[i], b[pivot]);
        }
        for (std::size_t r = i + 1; r < n; ++r) {
            // Divides by the pivot, so the matrix must not be singular. Fit ensures that by adding
            // kRidge to its diagonal.
            const double f = a[r * n + i] / a[i * n + i];
            if (f == 0.0) continue;
            for (std::size_t c = i; c < n; ++c) a[r * n + c] -= f * a[i * n + c];
            b[r] -= f * b[i];
        }
    }
    // Back substitution from the last unknown up. The test decrements after comparing, so the
    // unsigned index runs from n - 1 to 0 and stops without wrapping into the body.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t c = i + 1; c < n; ++c) b[i] -= a[i * n + c] * b[c];
        b[i] /= a[i * n + i];
    }
}

}  // namespace

int CrazyPassFit::SetOf(const CrazyTargets& t) {
    for (int j = 0; j < kSets; ++j) {
        const CrazyLevelModel::PassOdds& o = CrazyLevelModel::kPassOdds[j];
        // Only the presence of each target counts, not its size: score 300 with combo 5 and score
        // 900 with combo 2 fall in the same set.
        if (o.score == (t.score != -1) && o.bonus == (t.bonus != -1) && o.combo == (t.combo != -1) &&
            o.tickets == (t.tickets != -1) && o.extraBall == (t.extraBall != -1)) {
            return j;
        }
    }
    return -1;
}

CrazyPassFit::Constants CrazyPassFit::Constants::Current() {
    Constants c;
    for (int j = 0; j < kSets; ++j) {
        c.odds[static_cast<std::size_t>(j)] = CrazyLevelModel::kPassOdds[j].odds;
        c.per100Points[static_cast<std::size_t>(j)] = CrazyLevelModel::kPassOdds[j].per100Points;
        c.perCombo[static_cast<std::size_t>(j)] = CrazyLevelModel::kPassOdds[j].perCombo;
    }
    c.oddsOther = CrazyLevelModel::kPassOddsOther;
    c.per100Other = CrazyLevelModel::kPassPer100Points;
    c.freePoints = CrazyLevelModel::kFreePoints;
    c.per100FreePoints = CrazyLevelModel::kPassPer100FreePoints;
    c.multiplierStep = CrazyLevelModel::kPassPerMultiplierStep;
    c.combo = CrazyLevelModel::kPassPerCombo;
    c.ticketHole = CrazyLevelModel::kPassPerTicketHole;
    c.extraBall = CrazyLevelModel::kPassPerExtraBall;
    return c;
}

double CrazyPassFit::Constants::PassRate(const CrazyTargets& t) const {
    const int set = SetOf(t);
    // Starts from the set's log-odds and subtracts a cost for each target asked. Targets that
    // match no set use the shared fallback odds and weights.
    double z = set == -1 ? oddsOther : odds[static_cast<std::size_t>(set)];
    const double per100 = set == -1 ? per100Other : per100Points[static_cast<std::size_t>(set)];
    if (t.score != -1) {
        const double points = Points(t);
        // The score cost bends at freePoints. With freePoints 100 and 250 points, the first 100
        // cost 1.0 times per100FreePoints and the other 150 cost 1.5 times per100.
        z -= (per100FreePoints * std::min(points, static_cast<double>(freePoints)) +
              per100 * std::max(points - freePoints, 0.0)) / 100.0;
    }
    // A multiplier target of 1 costs nothing, since only the steps above x1 are charged: a bonus
    // of 4 costs three steps.
    if (t.bonus != -1) z -= multiplierStep * (std::max(t.bonus, 1) - 1);
    const bool ownCombo = set != -1 && CrazyLevelModel::kPassOdds[set].combo;
    if (t.combo != -1) z -= (ownCombo ? perCombo[static_cast<std::size_t>(set)] : combo) * t.combo;
    if (t.tickets != -1) z -= ticketHole * t.tickets;
    if (t.extraBall != -1) z -= extraBall * t.extraBall;
    return Logistic(z);
}

std::string CrazyPassFit::Constants::Code() const {
    std::string out = "    static constexpr PassOdds kPassOdds[] = {\n";
    char line[512];
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    for (int j = 0; j < kSets; ++j) {
        const CrazyLevelModel::PassOdds& o = CrazyLevelModel::kPassOdds[j];
        const double w = per100Points[static_cast<std::size_t>(j)];
        char weight[32], comboWeight[32];
        // A set without a score or combo target prints a plain 0.0, whatever its array holds. The
        // other weights are rounded to three decimals, so pasted constants can predict slightly
        // differently from the fitted ones.
        if (o.score) std::snprintf(weight, sizeof weight, "%.3f", w);
        else std::snprintf(weight, sizeof weight, "0.0");
        if (o.combo) std::snprintf(comboWeight, sizeof comboWeight, "%.3f", perCombo[static_cast<std::size_t>(j)]);
        else std::snprintf(comboWeight, sizeof comboWeight, "0.0");
        std::snprintf(line, sizeof line, "        {%s, %s, %s, %s, %s, %.3f, %s, %s},\n", flag(o.score), flag(o.bonus),
                      flag(o.combo), flag(o.tickets), flag(o.extraBall), odds[static_cast<std::size_t>(j)], weight,
                      comboWeight);
        out += line;
    }
    out += "    };\n";
    std::snprintf(line, sizeof line,
                  "    static constexpr double kPassOddsOther = %.3f;\n"
                  "    static constexpr double kPassPer100Points = %.3f;\n"
                  "    static constexpr int kFreePoints = %d;\n"
                  "    static constexpr double kPassPer100FreePoints = %g;\n",
                  oddsOther, per100Other, freePoints, per100FreePoints);
    out += line;
    std::snprintf(line, sizeof line,
                  "    static constexpr double kPassPerMultiplierStep = %.3f;\n"
                  "    static constexpr double kPassPerCombo = %.3f;\n"
                  "    static constexpr double kPassPerTicketHole = %.3f;\n"
                  "    static constexpr double kPassPerExtraBall = %.3f;\n",
                  multiplierStep, combo, ticketHole, extraBall);
    out += line;
    return out;
}

double CrazyPassFit::LogLikelihood(const Constants& constants, const std::vector<Round>& rounds) {
    double sum = 0.0;
    for (const Round& r : rounds) {
        // Keeps the logarithm finite when the curve rounds to 0 or 1. One round that goes against
        // a near-certain prediction then costs at most about 27.6.
        const double p = std::clamp(constants.PassRate(r.targets), 1e-12, 1.0 - 1e-12);
        sum += std::log(r.passed ? p : 1.0 - p);
    }
    return sum;
}

CrazyPassFit::Result CrazyPassFit::Fit(const std::vector<Round>& rounds, int freePoints) {
    Result result;
    result.constants.freePoints = freePoints;
    // This slope is taken from the model and not fitted, so it enters each row as a fixed offset
    // and not as a parameter.
    const double per100Free = result.constants.per100FreePoints;
    // 1. The parameters the rounds can tell: the odds of each set played, the score weight of each
    // set that asked for more than the free points, the combo weight of each set with a combo, and
    // the three other step weights.
    std::array<int, kSets> oddsAt{}, weightAt{}, comboAt{};
    // -1 marks a weight that has no parameter; otherwise the entry is its position in theta.
    oddsAt.fill(-1);
    weightAt.fill(-1);
    comboAt.fill(-1);
    std::array<bool, kSets> abovePoints{};
    for (const Round& r : rounds) {
        const int set = SetOf(r.targets);
        // Rounds whose targets match no set have no influence on the weights, yet LogLikelihood
        // still scores them at the end with the fallback constants.
        if (set == -1) continue;
        ++result.rounds[static_cast<std::size_t>(set)];
        // Strictly more: at exactly freePoints the feature is 0, so such rounds tell nothing about
        // the weight above it.
        if (r.targets.score != -1 && Points(r.targets) > freePoints) abovePoints[static_cast<std::size_t>(set)] = true;
    }
    // Parameters are numbered in blocks: odds, score weights, combo weights, then the three steps.
    // Two sets played, both above the free points and one with a combo, give odds 0 and 1, weights
    // 2 and 3, combo 4, and steps 5 to 7.
    int k = 0;
    for (int j = 0; j < kSets; ++j) {
        if (result.rounds[static_cast<std::size_t>(j)] > 0) oddsAt[static_cast<std::size_t>(j)] = k++;
    }
    for (int j = 0; j < kSets; ++j) {
        if (abovePoints[static_cast<std::size_t>(j)]) weightAt[static_cast<std::size_t>(j)] = k++;
    }
    for (int j = 0; j < kSets; ++j) {
        if (CrazyLevelModel::kPassOdds[j].combo && result.rounds[static_cast<std::size_t>(j)] > 0) {
            comboAt[static_cast<std::size_t>(j)] = k++;
        }
    }
    // The last three slots are multiplier, tickets and extra ball, in that order, and are present
    // even if no round asks for them. The column is then all zeros and the weight stays at its
    // starting 0.
    const int steps = k;
    k += 3;
    const std::size_t n = static_cast<std::size_t>(k);

    // 2. Each round's features: the log-odds is x . theta + offset (the free points' fixed cost).
    struct Row {
        std::vector<double> x;
        double offset = 0.0;
        double y = 0.0;
    };
    std::vector<Row> rows;
    for (const Round& r : rounds) {
        const int set = SetOf(r.targets);
        if (set == -1) continue;
        const CrazyTargets& t = r.targets;
        Row row{std::vector<double>(n, 0.0), 0.0, r.passed ? 1.0 : 0.0};
        // The index is valid because the first pass counted this round, which gave its set an odds
        // parameter.
        row.x[static_cast<std::size_t>(oddsAt[static_cast<std::size_t>(set)])] = 1.0;
        if (t.score != -1) {
            const double points = Points(t);
            // Features and offset are negative, so the fitted weights come out as the costs that
            // PassRate subtracts. The split at freePoints here must stay the same as the one
            // there.
            row.offset = -per100Free * std::min(points, static_cast<double>(freePoints)) / 100.0;
            if (weightAt[static_cast<std::size_t>(set)] != -1) {
                row.x[static_cast<std::size_t>(weightAt[static_cast<std::size_t>(set)])] = -std::max(points - freePoints, 0.0) / 100.0;
            }
        }
        const std::size_t s = static_cast<std::size_t>(steps);
        if (t.bonus != -1) row.x[s] = -(std::max(t.bonus, 1) - 1);
        // A matched set has its combo flag equal to the presence of this target, and it has at
        // least this round, so comboAt cannot be -1 here.
        if (t.combo != -1) row.x[static_cast<std::size_t>(comboAt[static_cast<std::size_t>(set)])] = -t.combo;
        if (t.tickets != -1) row.x[s + 1] = -t.tickets;
        if (t.extraBall != -1) row.x[s + 2] = -t.extraBall;
        rows.push_back(std::move(row));
    }

    // 3. Newton's method on the penalised log-likelihood, halving a step that would lower it.
    std::vector<double> theta(n, 0.0);
    const auto objective = [&](const std::vector<double>& th) {
        double sum = 0.0;
        for (const Row& row : rows) {
            double z = row.offset;
            for (std::size_t i = 0; i < n; ++i) z += row.x[i] * th[i];
            // This is the log-probability of the outcome: log p for a passed round, log(1 - p) for
            // a failed one. At z = 0 both give -0.693.
            sum += row.y * z - SoftPlus(z);
        }
        for (const double v : th) sum -= 0.5 * kRidge * v * v;
        return sum;
    };
    double current = objective(theta);
    for (int iteration = 0; iteration < 100; ++iteration) {
        // The matrix gathers the negated second derivatives, which makes it positive definite, so
        // the solution is added to theta as an uphill step.
        std::vector<double> gradient(n, 0.0), hessian(n * n, 0.0);
        for (const Row& row : rows) {
            double z = row.offset;
            for (std::size_t i = 0; i < n; ++i) z += row.x[i] * theta[i];
            const double p = Logistic(z);
            const double w = p * (1.0 - p);
            for (std::size_t i = 0; i < n; ++i) {
                if (row.x[i] == 0.0) continue;
                gradient[i] += row.x[i] * (row.y - p);
                for (std::size_t c = 0; c < n; ++c) hessian[i * n + c] += w * row.x[i] * row.x[c];
            }
        }
        // The ridge must enter the derivatives just as it enters the objective. It also keeps the
        // diagonal above zero for a column that is zero in every row.
        for (std::size_t i = 0; i < n; ++i) {
            gradient[i] -= kRidge * theta[i];
            hessian[i * n + i] += kRidge;
        }
        // On return, gradient holds the Newton step and no longer the gradient.
        Solve(hessian, gradient);
        double scale = 1.0;
        std::vector<double> next(n);
        double value = current;
        for (int halving = 0; halving < 40; ++halving, scale *= 0.5) {
            for (std::size_t i = 0; i < n; ++i) next[i] = theta[i] + scale * gradient[i];
            value = objective(next);
            // The small tolerance accepts a step near the maximum, where rounding alone can make
            // the new value look a hair lower.
            if (value >= current - 1e-12) break;
        }
        double largest = 0.0;
        for (std::size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(next[i] - theta[i]));
        theta = next;
        current = value;
        if (largest < 1e-9) break;
    }

    // 4. The constants: a set the rounds do not tell keeps the mean of those they do.
    Constants& c = result.constants;
    const Constants now = Constants::Current();
    double oddsSum = 0.0, weightSum = 0.0, comboSum = 0.0;
    int oddsCount = 0, weightCount = 0, comboCount = 0;
    for (int j = 0; j < kSets; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        if (oddsAt[u] != -1) {
            c.odds[u] = theta[static_cast<std::size_t>(oddsAt[u])];
            oddsSum += c.odds[u];
            ++oddsCount;
        }
        if (weightAt[u] != -1) {
            c.per100Points[u] = theta[static_cast<std::size_t>(weightAt[u])];
            weightSum += c.per100Points[u];
            ++weightCount;
        }
        if (comboAt[u] != -1) {
            c.perCombo[u] = theta[static_cast<std::size_t>(comboAt[u])];
            comboSum += c.perCombo[u];
            ++comboCount;
        }
    }
    // The means must be taken before the gaps are filled below, so that filled values do not count
    // in them. Fitted odds of 2.0 and 3.0 give 2.5 to each set without rounds. With nothing
    // fitted, the model's present value stands in.
    c.oddsOther = oddsCount > 0 ? oddsSum / oddsCount : now.oddsOther;
    c.per100Other = weightCount > 0 ? weightSum / weightCount : now.per100Other;
    for (int j = 0; j < kSets; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        if (oddsAt[u] == -1) c.odds[u] = c.oddsOther;
        // Also reaches sets that were played but never above the free points: they get the mean
        // weight, while sets without a score target get 0.
        if (weightAt[u] == -1) c.per100Points[u] = CrazyLevelModel::kPassOdds[j].score ? c.per100Other : 0.0;
    }
    c.combo = comboCount > 0 ? comboSum / comboCount : now.combo;
    for (int j = 0; j < kSets; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        if (comboAt[u] == -1) c.perCombo[u] = CrazyLevelModel::kPassOdds[j].combo ? c.combo : 0.0;
    }
    const std::size_t s = static_cast<std::size_t>(steps);
    c.multiplierStep = theta[s];
    c.ticketHole = theta[s + 1];
    c.extraBall = theta[s + 2];
    // Measured without the ridge and over all the rounds, so results for different freePoints can
    // be compared directly.
    result.logLikelihood = LogLikelihood(c, rounds);
    result.grid = {{freePoints, result.logLikelihood}};
    return result;
}

CrazyPassFit::Result CrazyPassFit::FitBest(const std::vector<Round>& rounds) {
    Result best;
    std::vector<std::pair<int, double>> grid;
    for (const int points : kFreePointsGrid) {
        Result r = Fit(rounds, points);
        grid.emplace_back(points, r.logLikelihood);
        // The first result is taken unconditionally: log-likelihoods are never above 0, the value
        // an empty Result starts with, so comparison alone would reject them. On a tie the earlier
        // grid value stays.
        if (grid.size() == 1 || r.logLikelihood > best.logLikelihood) best = r;
    }
    // Each Result from Fit carries a grid of one entry, so the full list replaces it once the loop
    // is done.
    best.grid = grid;
    return best;
}

std::string CrazyPassFit::Calibration(const Constants& constants, const std::vector<Round>& rounds) {
    constexpr int kBuckets = 10;
    std::array<int, kBuckets> count{}, passed{};
    std::array<double, kBuckets> predicted{};
    for (const Round& r : rounds) {
        const double p = constants.PassRate(r.targets);
        // A rate of 0.37 goes to bucket 3. A rate of exactly 1.0 would give 10, which the clamp
        // moves into the last bucket.
        const std::size_t b = static_cast<std::size_t>(std::clamp(static_cast<int>(p * kBuckets), 0, kBuckets - 1));
        ++count[b];
        passed[b] += r.passed;
        predicted[b] += p;
    }
    std::string out = "predicted   rounds  mean predicted  passed\n";
    char line[120];
    for (std::size_t b = 0; b < kBuckets; ++b) {
        // An empty bucket has no mean or share; printing only the count avoids dividing by zero.
        if (count[b] == 0) {
            std::snprintf(line, sizeof line, "%3zu-%3zu %%  %6d\n", b * 10, b * 10 + 10, 0);
        } else {
            std::snprintf(line, sizeof line, "%3zu-%3zu %%  %6d  %11.1f %%  %5.1f %%\n", b * 10, b * 10 + 10, count[b],
                          100.0 * predicted[b] / count[b], 100.0 * passed[b] / count[b]);
        }
        out += line;
    }
    return out;
}

std::string CrazyPassFit::BySet(const Constants& constants, const std::vector<Round>& rounds) {
    struct Tally {
        int rounds = 0;
        int passed = 0;
    };
    // The set index comes first, so the map lists rows in the order of kPassOdds, with unmatched
    // targets (-1) ahead of them, and then by target values.
    const auto key = [](const CrazyTargets& t) {
        return std::make_tuple(SetOf(t), t.score, t.bonus, t.combo, t.tickets, t.extraBall);
    };
    std::map<decltype(key(CrazyTargets{})), std::pair<CrazyTargets, Tally>> sets;
    for (const Round& r : rounds) {
        // The targets are stored beside the tally because PassRate and Describe need the whole
        // object, which the key does not hold. An entry exists only once a round has reached it,
        // so the division by rounds below is never by zero.
        auto& [targets, tally] = sets[key(r.targets)];
        targets = r.targets;
        ++tally.rounds;
        tally.passed += r.passed;
    }
    const Constants now = Constants::Current();
    std::string out = "rounds  passed  fitted    now  targets\n";
    char line[240];
    for (const auto& [k, entry] : sets) {
        const auto& [targets, tally] = entry;
        std::snprintf(line, sizeof line, "%6d  %4.0f %%  %4.0f %%  %4.0f %%  %s\n", tally.rounds, 100.0 * tally.passed / tally.rounds,
                      100.0 * constants.PassRate(targets), 100.0 * now.PassRate(targets), targets.Describe().c_str());
        out += line;
    }
    return out;
}
