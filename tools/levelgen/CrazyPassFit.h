#pragma once
// Fits the constants of CrazyLevelModel::PassRate to played rounds (levelgen fit): the logistic
// curve's odds per set of targets, its weights per 100 points of score and per step of each counted
// target, by maximum likelihood (Newton's method on the log-likelihood, with a small ridge toward 0
// so a set that is always passed or always failed still gives finite odds). What a round scores on
// the way to its other targets, kFreePoints, is chosen from a few values by the same likelihood;
// kPassPer100FreePoints stays as the model has it.
#include <array>
#include <string>
#include <vector>

#include "tools/levelgen/CrazyRoundFile.h"
#include "tools/tablec/CrazyLevelModel.h"

class CrazyPassFit {
public:
    static constexpr int kSets = static_cast<int>(std::size(CrazyLevelModel::kPassOdds));
    static constexpr double kRidge = 0.01;
    static constexpr int kFreePointsGrid[] = {0, 50, 100, 150, 200, 250};

    // The constants, laid out as CrazyLevelModel has them: sets in the order of kPassOdds.
    struct Constants {
        std::array<double, kSets> odds{};
        std::array<double, kSets> per100Points{};
        std::array<double, kSets> perCombo{};  // 0 for the sets without a combo
        double oddsOther = 0.0;
        double per100Other = 0.0;
        int freePoints = CrazyLevelModel::kFreePoints;
        double per100FreePoints = CrazyLevelModel::kPassPer100FreePoints;
        double multiplierStep = 0.0;
        double combo = 0.0;  // the combo weight of any other set: the mean of the sets' own
        double ticketHole = 0.0;
        double extraBall = 0.0;

        // What CrazyLevelModel holds now.
        static Constants Current();
        // CrazyLevelModel::PassRate with these constants.
        double PassRate(const CrazyTargets& targets) const;
        // As C++ for CrazyLevelModel.h: the kPassOdds table and the named constants.
        std::string Code() const;
    };

    struct Result {
        Constants constants;
        double logLikelihood = 0.0;
        std::array<int, kSets> rounds{};  // rounds of each set; a set without any keeps the mean
        std::vector<std::pair<int, double>> grid;  // kFreePoints tried, and the log-likelihood of each
    };

    // Index of the set of `targets` in kPassOdds, or -1.
    static int SetOf(const CrazyTargets& targets);
    // The best fit for kFreePoints = freePoints.
    static Result Fit(const std::vector<CrazyRoundFile::Round>& rounds, int freePoints);
    // The best fit over kFreePointsGrid.
    static Result FitBest(const std::vector<CrazyRoundFile::Round>& rounds);
    static double LogLikelihood(const Constants& constants, const std::vector<CrazyRoundFile::Round>& rounds);
    // Rounds grouped by predicted pass rate (0-10 %, ..., 90-100 %): how many, the mean prediction and
    // the share passed.
    static std::string Calibration(const Constants& constants, const std::vector<CrazyRoundFile::Round>& rounds);
    // Every set of targets played: rounds, share passed, the rate of `constants` and of the model now.
    static std::string BySet(const Constants& constants, const std::vector<CrazyRoundFile::Round>& rounds);
};
