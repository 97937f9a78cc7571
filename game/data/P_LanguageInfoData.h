#pragma once
// One row of the info table. Each consumer takes the column it needs from the row whose pid is its own
// index: caption n, ticket pack n, lottery sector n, skin prize n, scene or ball skin n, gift n. Read-only once loaded.
#include <cstdint>
#include <string>
#include <utility>

#include "game/data/BeanType.h"

class P_LanguageInfoData {
public:
    static const excel2db_read::excel2db::BeanType<P_LanguageInfoData>& beanType();

    std::int32_t GetPid() const { return pid; }
    const std::string& GetValueC() const { return valueC; }
    const std::string& GetValueE() const { return valueE; }
    std::int32_t GetBuyItemTickets() const { return BuyItemTickets; }
    std::int32_t GetLotteryReward() const { return LotteryReward; }
    std::int32_t GetLevelToActive() const { return LevelToActive; }
    float GetChoujiangItemPersent() const { return ChoujiangItemPersent; }
    std::int32_t GetChoujiangItemRewardCount() const { return ChoujiangItemRewardCount; }
    float GetChoujiangItemPersentBallAndScene() const { return ChoujiangItemPersentBallAndScene; }
    std::int32_t GetSceneBuff() const { return SceneBuff; }
    float GetBallBuff() const { return BallBuff; }

    void SetPid(std::int32_t value) { pid = value; }
    void SetValueC(std::string value) { valueC = std::move(value); }
    void SetValueE(std::string value) { valueE = std::move(value); }
    void SetBuyItemTickets(std::int32_t value) { BuyItemTickets = value; }
    void SetLotteryReward(std::int32_t value) { LotteryReward = value; }
    void SetLevelToActive(std::int32_t value) { LevelToActive = value; }
    void SetChoujiangItemPersent(float value) { ChoujiangItemPersent = value; }
    void SetChoujiangItemRewardCount(std::int32_t value) { ChoujiangItemRewardCount = value; }
    void SetChoujiangItemPersentBallAndScene(float value) { ChoujiangItemPersentBallAndScene = value; }
    void SetSceneBuff(std::int32_t value) { SceneBuff = value; }
    void SetBallBuff(float value) { BallBuff = value; }

private:
    std::int32_t pid = 0;
    std::string valueC;
    std::string valueE;
    std::int32_t BuyItemTickets = 0;
    std::int32_t LotteryReward = 0;
    std::int32_t LevelToActive = 0;
    float ChoujiangItemPersent = 0.0f;
    std::int32_t ChoujiangItemRewardCount = 0;
    float ChoujiangItemPersentBallAndScene = 0.0f;
    std::int32_t SceneBuff = 0;
    float BallBuff = 0.0f;
};
